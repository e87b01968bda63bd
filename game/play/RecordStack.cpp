/*
 * Draws the score card's record stack: a colour picture revealed over a black-and-white one in
 * proportion to how far the shown count has moved from the current unlock goal to the next. step
 * counts one record, raises the stage once the count reaches a goal, and refreshes the labels and
 * the reveal when either changes. refresh reads the goals and titles from UnlockGoals, sets the
 * count text, the percentage and the next item's title, and reapplies the mask. setPosition moves
 * the sprites and labels together and also refreshes.
 */
#include "game/play/RecordStack.h"

#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "engine/ui/Label.h"
#include "state/UnlockGoals.h"

#include <algorithm>

namespace {

constexpr std::uint32_t white = 0xFFFFFFFF;
const char* const maskFile = "data\\images\\recordStack_mask.png";

// A white label on the given font, wrapped to the given width, centred, at the given z.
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
    , stage(UnlockGoals::instance().getStage())
{
    const int z = propertyInt("z_recordStack");
    colour = engineOwned(engine, engine->addSpriteByKey("recordStack_color"));
    // The colour picture starts without alpha; refresh gives it its alpha from the mask over the
    // black-and-white picture.
    colour->clearAlpha();
    colour->setZ(z);
    blackAndWhite = engineOwned(engine, engine->addSpriteByKey("recordStack_bw"));
    blackAndWhite->setZ(z);
    const auto width = static_cast<int>(blackAndWhite->getWidth());
    goal = centredLabel(engine, "font_stats", width, z);
    // The percentage starts at the first record's width; placePercent widens it once the stack is
    // complete.
    percent = centredLabel(engine, "font_statsBold", propertyInt("recordStack_firstRecordWidth"), z);
    nextItem = centredLabel(engine, "font_statsBold", width, z);
    mask = std::make_unique<Sprite>("recordStack_mask", engine->getDisplay(), maskFile, false);
    setPosition(propertyFloat("recordStack_x"), propertyFloat("recordStack_y"));
    // This first step already counts one record when startCount is below the target, and it
    // applies a goal the collection already stands on.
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
    refresh();
}

// The collection may stand on or past a goal before the first step (one
// short of it before the level, or a rare catch in the level): that goal is
// reached at the first step.
void RecordStack::step()
{
    const int before = stage;
    const bool counted = shown < target;
    // At the target the count stays put, but a stage change still refreshes.
    if (counted)
        ++shown;
    stage = std::max(stage, UnlockGoals::instance().stageOf(shown));
    if (counted || stage != before)
        refresh();
}

float RecordStack::fraction() const
{
    const UnlockGoals& goals = UnlockGoals::instance();
    const int current = goals.goalOf(stage);
    const int next = goals.nextGoalOf(stage);
    // Equal goals, as at the last stage, count as complete.
    if (next == current)
        return 1;
    // Example: goals 10 and 30 with 20 shown give 0.5; 35 shown would give 1.25, clamped to 1.
    const float part = static_cast<float>(shown - current) / static_cast<float>(next - current);
    return part > 1 ? 1 : part;
}

void RecordStack::refresh()
{
    const UnlockGoals& goals = UnlockGoals::instance();
    const std::string title = UnlockGoals::titleOf(stage);
    const int current = goals.goalOf(stage);
    // With no title for the stage there is no next goal to count towards, so only the total shows.
    if (title.empty())
        goal->setText(std::to_string(shown) + " records collected");
    else
        goal->setText(std::to_string(shown - current) + " of " + std::to_string(goals.nextGoalOf(stage) - current)
            + " records until");
    nextItem->setText(title);
    const float f = fraction();
    // The percentage is truncated: 0.999 shows 99%, so only a clamped or exact 1 reads 100%
    // COMPLETE!.
    std::string text = std::to_string(static_cast<int>(f * 100)) + "%";
    placePercent(f == 1);
    if (f == 1)
        text += " COMPLETE!";
    percent->setText(text);
    // The mask offset grows with f, from 0 to the colour picture's width minus the mask's width at
    // 1.
    const auto offset = static_cast<int>((colour->getWidth() - mask->getWidth()) * f);
    colour->applyAlphaMap(*mask, offset, true, blackAndWhite.get());
}

// A complete stack has its percentage centred under the whole picture; the
// count goes on towards the next goal from the first record's place.
void RecordStack::placePercent(bool complete)
{
    const float y = getY() + propertyFloat("recordStack_labelPercent_y");
    if (complete) {
        const auto width = static_cast<int>(blackAndWhite->getWidth());
        percent->setWrapWidth(width);
        percent->setPosition(getX() + static_cast<float>(width) / 2, y);
    } else {
        percent->setWrapWidth(propertyInt("recordStack_firstRecordWidth"));
        percent->setPosition(getX() + propertyFloat("recordStack_labelPercent_x"), y);
    }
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
