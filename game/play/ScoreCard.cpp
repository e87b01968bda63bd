/*
 * Builds the end-of-level score card: three rows of captions and counts, the record stack, and,
 * when the collection has a next unlock, that unlock's picture and a two-line banner. The card
 * starts off screen and slides to its place, and setPosition moves every part with it, positioning
 * the stack and banner relative to the card. step passes counting on to the stack, and the caller
 * reads reachedStage to decide when to call announceUnlock. An announcement runs on the card's
 * timers: the title slides in, announceStepMs later "UNLOCKED" follows, and after another the
 * picture zooms and fades, each step with its own sound.
 */
#include "game/play/ScoreCard.h"

#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/SoundSample.h"
#include "engine/Sprite.h"
#include "engine/ui/Label.h"
#include "state/UnlockGoals.h"

#include <algorithm>

namespace {

constexpr std::uint32_t white = 0xFFFFFFFF;
constexpr std::uint32_t transparentWhite = 0x00FFFFFF;
constexpr int valueWrapWidth = 100;
constexpr float offScreenX = 1024;
constexpr std::uint32_t announceStepMs = 1200;
constexpr float titleStartX = 200;
constexpr float titleSlideMs = 300;
constexpr float zoomSlideMs = 400;
constexpr float zoomScale = 15;
constexpr float titleOffsetY = 30;
constexpr float unlockedOffsetY = 70;
const char* const captionTexts[] = {"Records Collected", "Special Records", "Records Broken"};
constexpr const char* unlockedText = "UNLOCKED";

}

ScoreCard::ScoreCard(Engine* engine, const LevelStats& stats, int startCount, int targetCount)
    : SpriteContainer(engine)
    , stack(engine, startCount, targetCount)
    , timers(*engine)
{
    const int z = propertyInt("z_overlay");
    // Gold and platinum records share the Special Records row.
    const std::array<int, rows> counts = {stats.plainFiled, stats.goldFiled + stats.platinumFiled, stats.broken};
    for (int row = 0; row < rows; ++row) {
        const auto r = static_cast<std::size_t>(row);
        captions[r] = std::make_unique<Label>(engine, engine->addFontByKey("font_stats"), white);
        captions[r]->setText(captionTexts[r]);
        captions[r]->setZ(z);
        values[r] = std::make_unique<Label>(engine, engine->addFontByKey("font_statsBold"), white);
        values[r]->setWrapWidth(valueWrapWidth);
        values[r]->setRightAligned();
        values[r]->setNumber(counts[r]);
        values[r]->setZ(z);
    }
    BitmapFont* big = engine->addFontByKey("font_levelIntroBig");
    title = std::make_unique<Label>(engine, big, white);
    unlocked = std::make_unique<Label>(engine, big, white);
    mainSprite = engine->addSpriteByKey("stats_bg");
    mainSprite->setZ(z);
    statsSprite = engineOwned(engine, engine->addSpriteByKey("stats"));
    statsSprite->setZ(z + 1);
    const std::string unlockKey = UnlockGoals::instance().stageKey();
    // Labels get the card's z first; with an unlock picture they are centred and drawn just above
    // it.
    for (Label* label : {title.get(), unlocked.get()})
        label->setZ(z);
    // An empty stage key means no picture, so the banner labels stay uncentred and unpositioned.
    if (!unlockKey.empty()) {
        nextUnlockPicture = engineOwned(engine, engine->addSpriteByKey(unlockKey));
        nextUnlockPicture->setZ(propertyInt("z_pindle") - 1);
        for (Label* label : {title.get(), unlocked.get()}) {
            label->setCentred();
            label->setZ(nextUnlockPicture->getZ() + 1);
        }
    }
    // Starts at offScreenX and eases to stats_bg_x over stats_bg_slideLength.
    setPosition(offScreenX, propertyFloat("stats_bg_y"));
    slideOverEased(propertyFloat("stats_bg_x"), propertyFloat("stats_bg_y"), propertyFloat("stats_bg_slideLength"), 0);
}

ScoreCard::~ScoreCard() = default;

void ScoreCard::setPosition(float x, float y)
{
    SpriteContainer::setPosition(x, y);
    statsSprite->setPosition(x, y + propertyFloat("stats_y"));
    for (int row = 0; row < rows; ++row) {
        const auto r = static_cast<std::size_t>(row);
        // Row r sits r spacings below scorecard_labels_y.
        const float rowY = y + propertyFloat("scorecard_labels_y") + static_cast<float>(row)
            * propertyFloat("scorecard_labels_verticalSpacing");
        captions[r]->setPosition(x + propertyFloat("scorecard_labels_x"), rowY);
        values[r]->setPosition(x + propertyFloat("scorecard_labelValues_x"), rowY);
    }
    stack.setPosition(x + propertyFloat("recordStack_x"), y + propertyFloat("recordStack_y"));
    if (nextUnlockPicture) {
        placeUnlockPicture(x, y);
        // The banner lines hang titleOffsetY and unlockedOffsetY below the stack's next-item
        // label.
        title->setPosition(stack.nextItemX(), stack.nextItemY() + titleOffsetY);
        unlocked->setPosition(stack.nextItemX(), stack.nextItemY() + unlockedOffsetY);
    }
}

void ScoreCard::placeUnlockPicture(float x, float y)
{
    nextUnlockPicture->setPosition(x + propertyFloat("nextUnlockItem_x"), y + propertyFloat("nextUnlockItem_y"));
}

void ScoreCard::hide()
{
    SpriteContainer::hide();
    statsSprite->hide();
    for (int row = 0; row < rows; ++row) {
        captions[static_cast<std::size_t>(row)]->hide();
        values[static_cast<std::size_t>(row)]->hide();
    }
    if (nextUnlockPicture)
        nextUnlockPicture->hide();
    stack.hide();
    // The unlock banner goes with its card.
    title->hide();
    unlocked->hide();
}

void ScoreCard::show()
{
    SpriteContainer::show();
    statsSprite->show();
    for (int row = 0; row < rows; ++row) {
        captions[static_cast<std::size_t>(row)]->show();
        values[static_cast<std::size_t>(row)]->show();
    }
    if (nextUnlockPicture)
        nextUnlockPicture->show();
    stack.show();
    title->show();
    unlocked->show();
}

void ScoreCard::step()
{
    stack.step();
}

// Index stage - 1 names what reaching the stage unlocks.
void ScoreCard::announceUnlock(int stage)
{
    // Index stage - 1 also picks the picture of what the stage unlocks.
    showUnlockPicture(UnlockGoals::keyOf(stage - 1));
    // The stack's own goal text makes way for the banner.
    stack.hideGoalLabels();
    const float y = stack.nextItemY() + titleOffsetY;
    title->setText(UnlockGoals::titleOf(stage - 1));
    // The scale is fitted before either line slides in.
    fitBanner();
    title->setPosition(titleStartX, y);
    title->slideOver(stack.nextItemX(), y, titleSlideMs);
    title->fadeIn();
    unlocked->setPosition(stack.nextItemX(), stack.nextItemY() + unlockedOffsetY);
    const char* keys[] = {"levelIntro1", "levelIntro2", "levelIntro3"};
    // The three sounds are loaded on each announcement, one for each step.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = engine->addSample(resources().getAsset(keys[i]), keys[i], false);
    samples[0]->play();
    // Each step schedules the next on the card's timers, announceStepMs apart.
    timers.after(announceStepMs, [this] { announceUnlocked(); });
}

// The card was made with the picture of the first goal the count could
// reach; a level that reaches more shows each one's in turn.
void ScoreCard::showUnlockPicture(const std::string& key)
{
    // Without a first picture no other is made, and the same key keeps the current one.
    if (!nextUnlockPicture || nextUnlockPicture->getName() == key)
        return;
    // The new picture keeps the old one's z and takes the card's unlock place.
    const int z = nextUnlockPicture->getZ();
    nextUnlockPicture = engineOwned(engine, engine->addSpriteByKey(key));
    nextUnlockPicture->setZ(z);
    placeUnlockPicture(getX(), getY());
}

// The title and "UNLOCKED" are drawn at one size that fits the wider of
// them on the card, inside the margin its statistics keep.
void ScoreCard::fitBanner()
{
    const float room = mainSprite->getWidth() - 2 * propertyFloat("scorecard_labels_x");
    // The word is set only to be measured and cleared afterwards, so it does not show before its
    // own step.
    unlocked->setText(unlockedText);
    float widest = 0;
    for (Label* label : {title.get(), unlocked.get()}) {
        label->setScale(1);
        // Widths are measured at scale 1 so an earlier fit does not skew them.
        widest = std::max(widest, static_cast<float>(label->textWidth()));
    }
    unlocked->setText("");
    // Example: 400 of room and a widest line of 500 give 0.8 for both lines; text that fits stays
    // at 1.
    const float scale = widest > room ? room / widest : 1.0f;
    for (Label* label : {title.get(), unlocked.get()})
        label->setScale(scale);
}

void ScoreCard::announceUnlocked()
{
    const float y = stack.nextItemY() + unlockedOffsetY;
    unlocked->setText(unlockedText);
    // Slides in from titleStartX to the next item's x, like the title.
    unlocked->setPosition(titleStartX, y);
    unlocked->slideOver(stack.nextItemX(), y, titleSlideMs);
    unlocked->fadeIn();
    samples[1]->play();
    timers.after(announceStepMs, [this] { zoomPicture(); });
}

void ScoreCard::zoomPicture()
{
    // A card without an unlock picture still plays no zoom sound.
    if (!nextUnlockPicture)
        return;
    Sprite* picture = nextUnlockPicture.get();
    // The picture eases to 0, 0 and only then fades to transparent white, while it grows to
    // zoomScale at three times the turntable scale speed.
    picture->slideOverEasedThen(0, 0, zoomSlideMs, 0, [picture] {
        picture->fadeTo(transparentWhite, propertyFloat("fadeSpeed"));
    });
    picture->growTo(zoomScale, zoomScale, 3 * propertyFloat("turntableScaleSpeed"), {});
    samples[2]->play();
}
