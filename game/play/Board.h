#pragma once

#include <list>

class AlbumCovers;
class Engine;
class GameFlow;
class LightBars;
class PendingTimers;
class PlayerState;
class PlayingHost;
class Record;
class RecordHolder;
class ScreenHost;
class ScreenStandard;
class StarBursts;
class Stereo;
class TutorialManager;
struct LevelSounds;
struct LevelState;

// What every part of a level works on: the playing screen they belong to,
// the roles of the application it was given (the host with the guide, the
// game in play, the way between levels, the album covers), the player
// behind it, its engine and its timers
// (which wait while it is hidden), the item pool and the falling records
// (the screen's lists, which own them), the tips, where the level stands,
// its sounds, and the pieces any part may light or score on: the stars, the
// stereo with its multiplier and the light bars.
struct Board {
    ScreenStandard& screen;
    ScreenHost& application;
    PlayingHost& playing;
    GameFlow& gameFlow;
    AlbumCovers& albumCovers;
    PlayerState& player;
    Engine& engine;
    PendingTimers& timers;
    std::list<RecordHolder*>& pool;
    std::list<Record*>& falling;
    TutorialManager& tutorial;
    LevelState& level;
    const LevelSounds& sounds;
    StarBursts& bursts;
    Stereo& stereo;
    LightBars& lightBars;
};
