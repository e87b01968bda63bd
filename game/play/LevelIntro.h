#pragma once

#include "engine/EngineOwned.h"
#include "engine/PendingTimers.h"

#include <array>
#include <cstdint>
#include <functional>

class Engine;
class Sprite;
class TextSprite;
struct LevelSounds;

// The titled sequence that opens a level over the playing screen: "LEVEL"
// and the level's number, the big icon and name of the level's genre, then
// "GO!", each step with its own sample, paced by one timer of the screen's.
class LevelIntro {
public:
    LevelIntro(Engine& engine, PendingTimers& screenTimers, const LevelSounds& sounds);
    ~LevelIntro();
    LevelIntro(const LevelIntro&) = delete;
    LevelIntro& operator=(const LevelIntro&) = delete;

    // The last step calls atEnd between clearing the texts and hiding the
    // background.
    void start(int level, int genre, std::function<void()> atEnd);
    // The background fades out, the texts and the big icon go.
    void clear();
    // No later step runs.
    void cancel();
    void hide();

private:
    std::array<TextSprite*, 3> texts() const;
    void startStep(std::uint32_t milliseconds, void (LevelIntro::*step)());
    void showLevel();
    void showGenre();
    void showGo();
    void end();

    Engine& engine;
    const LevelSounds& sounds;
    EngineOwned<TextSprite> introNumber;
    EngineOwned<TextSprite> introName;
    EngineOwned<TextSprite> introGo;
    EngineOwned<Sprite> introBackground;
    EngineOwned<Sprite> bigGenreIcon;
    int genre = 0;
    std::function<void()> atEnd;
    // The pending step.
    PendingTimers steps;
};
