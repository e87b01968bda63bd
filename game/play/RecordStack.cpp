#include "game/play/RecordStack.h"

#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "engine/ui/Label.h"
#include "state/UnlockGoals.h"

namespace {

constexpr std::uint32_t white = 0xFFFFFFFF;
const char* const maskFile = "data\\images\\recordStack_mask.png";

std::unique_ptr<Label> centredLabel(Engine* engine, const std::string& fontName, int wrapWidth, int z)
{
    auto label = std::make_unique<Label>(engine, engine->addFontByKey(fontName), white);
    label->setWrapWidth(wrapWidth);
    label->setCentred();
    label->setZ(z);
    return label;
}

}

RecordStack::RecordStack(Engine* engine, int startCount, int targetCount)
    : shown(startCount)
    , target(targetCount)
{
    const int z = propertyInt("z_recordStack");
    colour = engineOwned(engine, engine->addSpriteByKey("recordStack_color"));
    colour->clearAlpha();
    colour->setZ(z);
    blackAndWhite = engineOwned(engine, engine->addSpriteByKey("recordStack_bw"));
    blackAndWhite->setZ(z);
    const auto width = static_cast<int>(blackAndWhite->getWidth());
    goal = centredLabel(engine, "font_stats", width, z);
    percent = centredLabel(engine, "font_statsBold", propertyInt("recordStack_firstRecordWidth"), z);
    nextItem = centredLabel(engine, "font_statsBold", width, z);
    mask = std::make_unique<Sprite>("recordStack_mask", engine->getDisplay(), maskFile, false);
    setPosition(propertyFloat("recordStack_x"), propertyFloat("recordStack_y"));
    step();
}

RecordStack::~RecordStack() = default;

float RecordStack::getX() const
{
    return blackAndWhite->getX();
}

float RecordStack::getY() const
{
    return blackAndWhite->getY();
}

float RecordStack::nextItemX() const
{
    return getX() + blackAndWhite->getWidth() / 2 + propertyFloat("recordStack_labelNextItem_x");
}

float RecordStack::nextItemY() const
{
    return getY() + propertyFloat("recordStack_labelNextItem_y");
}

void RecordStack::setPosition(float x, float y)
{
    colour->setPosition(x, y);
    blackAndWhite->setPosition(x, y);
    const float half = blackAndWhite->getWidth() / 2;
    goal->setPosition(x + half + propertyFloat("recordStack_labelGoal_x"), y + propertyFloat("recordStack_labelGoal_y"));
    nextItem->setPosition(nextItemX(), nextItemY());
    percent->setPosition(x + propertyFloat("recordStack_labelPercent_x"), y + propertyFloat("recordStack_labelPercent_y"));
    refresh();
}

bool RecordStack::step()
{
    if (shown < target) {
        ++shown;
        refresh();
    }
    const UnlockGoals& goals = UnlockGoals::instance();
    return shown - goals.currentGoal() == goals.nextGoal() - goals.currentGoal();
}

float RecordStack::fraction() const
{
    const UnlockGoals& goals = UnlockGoals::instance();
    const int current = goals.currentGoal();
    const int next = goals.nextGoal();
    if (next == current)
        return 1;
    const float part = static_cast<float>(shown - current) / static_cast<float>(next - current);
    return part > 1 ? 1 : part;
}

void RecordStack::refresh()
{
    const UnlockGoals& goals = UnlockGoals::instance();
    const std::string title = goals.stageTitle();
    if (title.empty())
        goal->setText(std::to_string(shown) + " records collected");
    else
        goal->setText(std::to_string(shown - goals.currentGoal()) + " of "
            + std::to_string(goals.nextGoal() - goals.currentGoal()) + " records until");
    nextItem->setText(title);
    const float f = fraction();
    std::string text = std::to_string(static_cast<int>(f * 100)) + "%";
    if (f == 1) {
        const auto width = static_cast<int>(blackAndWhite->getWidth());
        percent->setWrapWidth(width);
        percent->setPosition(getX() + static_cast<float>(width) / 2,
            getY() + propertyFloat("recordStack_labelPercent_y"));
        text += " COMPLETE!";
    }
    percent->setText(text);
    const auto offset = static_cast<int>((colour->getWidth() - mask->getWidth()) * f);
    colour->applyAlphaMap(*mask, offset, true, blackAndWhite.get());
}

void RecordStack::show()
{
    colour->show();
    blackAndWhite->show();
    goal->show();
    percent->show();
    nextItem->show();
}

void RecordStack::hide()
{
    colour->hide();
    blackAndWhite->hide();
    goal->hide();
    percent->hide();
    nextItem->hide();
}

void RecordStack::hideGoalLabels()
{
    goal->hide();
    nextItem->hide();
}
