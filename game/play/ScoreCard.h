#pragma once

#include "engine/PendingTimers.h"
#include "engine/SpriteContainer.h"
#include "engine/EngineOwned.h"
#include "game/play/LevelStats.h"
#include "game/play/RecordStack.h"

#include <array>
#include <memory>
#include <string>

class Label;
class SoundSample;

// The card that slides in at a level's end with the level's statistics and
// the record stack, which counts the collection up towards the next unlock
// goal; each goal reached is announced in three steps, in a banner that
// fits the card and hides with it. The card goes from view as the inventory
// screen follows the level; its steps go on.
class ScoreCard : public SpriteContainer {
public:
    // The stack counts from the collection before the level's covers were
    // added to the collection now.
    ScoreCard(Engine* engine, const LevelStats& stats, int startCount, int targetCount);
    ~ScoreCard() override;

    void setPosition(float x, float y) override;
    void hide() override;
    void show() override;

    // One more record counted.
    void step();
    // The unlock stage the count has reached.
    int reachedStage() const { return stack.reachedStage(); }
    // The banner of what reaching that stage unlocks, with its picture.
    void announceUnlock(int stage);

private:
    // The picture of the item of that key, where the next unlock's stands.
    void showUnlockPicture(const std::string& key);
    void placeUnlockPicture(float x, float y);
    void fitBanner();
    void announceUnlocked();
    void zoomPicture();

    static constexpr int rows = 3;

    RecordStack stack;
    std::array<std::unique_ptr<Label>, rows> captions;
    std::array<std::unique_ptr<Label>, rows> values;
    std::unique_ptr<Label> title;
    std::unique_ptr<Label> unlocked;
    EngineOwned<Sprite> statsSprite;
    EngineOwned<Sprite> nextUnlockPicture;
    std::array<SoundSample*, 3> samples{};
    PendingTimers timers;
};
