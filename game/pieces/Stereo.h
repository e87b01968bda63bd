#pragma once

#include "engine/EngineOwned.h"
#include "game/pieces/Speaker.h"

#include <memory>

class Label;
class RecordHolder;

// The stereo of the playing screen. Each turntable that catches a record
// comes to stand on it and raises the score multiplier by one; a shatter
// takes the turntable off and the multiplier falls back to 1.
class Stereo : public SpriteContainer {
public:
    explicit Stereo(Engine* engine);
    ~Stereo() override;

    void setPosition(float x, float y) override;
    void hide() override;
    void show() override;
    void fade(std::uint32_t argb, float speed, std::function<void()> callback) override;
    void setColour(std::uint32_t argb) override;

    int getMultiplier() const { return multiplier; }
    // The stereo owns the turntable from now on; one already there is deleted.
    void setTurntable(std::unique_ptr<RecordHolder> holder);
    RecordHolder* getTurntable() const { return turntable.get(); }
    // At every shatter, with or without a turntable.
    void removeTurntable();
    void updateMultiplierText();

    const Label& getMultiplierLabel() const { return *multiplierLabel; }
    const Sprite& getPlayingSprite() const { return *playingSprite; }

private:
    // The record on the deck pops up: half size, back to full, then settles.
    void animatePlaying();

    Speaker leftSpeaker;
    Speaker rightSpeaker;
    std::unique_ptr<RecordHolder> turntable;
    int multiplier = 1;
    std::unique_ptr<Label> multiplierLabel;
    EngineOwned<Sprite> playingSprite;
};
