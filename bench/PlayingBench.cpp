// The real game's loop on the shipped data, set up on the manual clock and
// then run on the real one: each iteration is one turn of the loop (the
// waiting messages, then the idle pass with its timers, updates, engine
// passes and Engine::render, whose renderer waits out the display's refresh
// interval). Scenes:
//  - Title: the first screen of a new player (the main menu with its stars
//    and light bars, the name entry over it);
//  - Playing: the playing screen in the middle of a level (fifteen pool
//    items, three falling records, eight crates, the stereo, the light bars
//    and stars); the falling records are put back to their heights after
//    each turn, so that the level neither ends nor changes;
//  - Paused: that level under the in-game menu (Esc).
// "drawn in full" runs ask for a redraw before every turn, so every frame is
// drawn and presented: the cost of a frame. The others run as the game does,
// drawing a frame only when it changed.
// Reported per run: frames presented a second, the share of a core (all the
// process's threads, the renderer's included) and, per presented frame, the
// renderer's drawing and its present apart from the game's own work
// (everything else a turn does). A scene whose sprite count grows while it
// is measured is no steady state: the run fails.
//
// Headless on the software renderer unless SDL_VIDEODRIVER and
// SDL_RENDER_DRIVER say otherwise (bench/playing.sh runs it under Xvfb).

#include "engine/Engine.h"
#include "game/pieces/Crate.h"
#include "game/pieces/Record.h"
#include "game/play/ScreenStandard.h"
#include "platform/Clock.h"
#include "platform/Renderer.h"
#include "state/Genre.h"
#include "support/ApplicationHarness.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ctime>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include <unistd.h>

namespace {

constexpr int turnsMeasured = 360;
constexpr int warmUpTurns = 60;
// Sprites a scene may gain while measured (star bursts come and go) before
// it counts as growing.
constexpr std::size_t spriteSlack = 40;

using SteadyClock = std::chrono::steady_clock;

// The CPU time of each of the process's threads so far, in seconds, by
// thread name (threads of one name summed), from the scheduler's
// nanosecond counts.
std::map<std::string, double> threadCpuSeconds()
{
    std::map<std::string, double> byName;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::ifstream schedstat(task.path() / "schedstat");
        std::string name;
        double nanoseconds = 0;
        if (std::getline(comm, name) && schedstat >> nanoseconds)
            byName[task.path().filename() == std::to_string(getpid()) ? "main" : name] += nanoseconds / 1e9;
    }
    return byName;
}

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

class Scene {
public:
    // The game time of the set-up starts at the real time, so that the real
    // clock can take over later without going back.
    Scene()
    {
        platform::Clock::useSystem();
        platform::Clock::useManual(platform::Clock::tickCount());
    }
    virtual ~Scene() = default;

    // From the game time the set-up reached on the manual clock on with the
    // real clock, which counts from the process's start: once that is as
    // late, the game goes on without a jump.
    void continueOnTheRealClock()
    {
        const std::uint64_t gameTime = platform::Clock::microseconds();
        platform::Clock::useSystem();
        const std::uint64_t realTime = platform::Clock::microseconds();
        if (realTime < gameTime)
            std::this_thread::sleep_for(std::chrono::microseconds(gameTime - realTime));
        for (int turn = 0; turn < warmUpTurns; ++turn)
            runTurn(false);
        drawingUs = presentUs = gameUs = 0;
        presented = 0;
        spritesBefore = spriteCount();
        cpuBefore = processCpuSeconds();
        threadsBefore = threadCpuSeconds();
        started = SteadyClock::now();
    }

    void runTurn(bool drawnInFull)
    {
        if (drawnInFull)
            platform::Renderer::redrawAll();
        const auto turnStarted = SteadyClock::now();
        harness.turn();
        const double turnUs = std::chrono::duration<double, std::micro>(SteadyClock::now() - turnStarted).count();
        afterTurn();
        if (!renderer().presentedLastFrame())
            return;
        const platform::Renderer::FrameTimes& times = renderer().lastFrameTimes();
        drawingUs += static_cast<double>(times.drawingMicroseconds);
        presentUs += static_cast<double>(times.presentMicroseconds);
        gameUs += turnUs
            - static_cast<double>(times.drawingMicroseconds + times.presentMicroseconds + times.pacingMicroseconds);
        ++presented;
    }

    void report(benchmark::State& state)
    {
        const double seconds = std::chrono::duration<double>(SteadyClock::now() - started).count();
        const double frames = presented > 0 ? static_cast<double>(presented) : 1;
        state.counters["fps"] = static_cast<double>(presented) / seconds;
        state.counters["core_percent"] = (processCpuSeconds() - cpuBefore) / seconds * 100;
        state.counters["drawing_ms"] = drawingUs / frames / 1000;
        state.counters["present_ms"] = presentUs / frames / 1000;
        state.counters["game_ms"] = gameUs / frames / 1000;
        for (const auto& [name, cpu] : threadCpuSeconds())
            std::fprintf(stderr, "%s: %.2f%%\n", name.c_str(), (cpu - threadsBefore[name]) / seconds * 100);
        state.counters["sprites"] = static_cast<double>(spriteCount());
        state.SetLabel(renderer().name() + ", presenting through " + renderer().presentPath());
        if (spriteCount() > spritesBefore + spriteSlack)
            state.SkipWithError(("no steady state: the sprites grew from " + std::to_string(spritesBefore) + " to "
                + std::to_string(spriteCount()))
                                    .c_str());
    }

protected:
    virtual void afterTurn() {}

    ApplicationHarness harness;

private:
    platform::Renderer& renderer() { return *harness.engine().getDisplay().getDevice(); }
    std::size_t spriteCount() { return harness.engine().drawOrder().size(); }

    double drawingUs = 0;
    double presentUs = 0;
    double gameUs = 0;
    long presented = 0;
    std::size_t spritesBefore = 0;
    double cpuBefore = 0;
    std::map<std::string, double> threadsBefore;
    SteadyClock::time_point started;
};

// A new player's first screen, once the main menu has come in.
class TitleScene : public Scene {
public:
    TitleScene()
    {
        harness.useShippedData();
        harness.start();
        harness.advance(3000, 16);
    }
};

// The shipped game started by a new player and played to the middle of its
// first level, then given the crates of every genre.
class PlayingScene : public Scene {
public:
    PlayingScene()
    {
        harness.useShippedData();
        game = harness.playAsNewPlayer("Ann");
        if (!game || !harness.untilPlaying())
            throw std::runtime_error("the level did not start");
        harness.advance(2000, 50);
        for (int genre = 0; genre < normalGenreCount; ++genre)
            if (!game->getCrateShelf().hasGenreIcon(genre))
                game->getCrateShelf().addCrate(genre, genre);
        game->getCrateShelf().layoutCrates();
        for (const Record* record : game->fallingRecords())
            heights[record] = record->getY();
    }

protected:
    ScreenStandard* game = nullptr;

private:
    // The records stay where they were, so every frame shows the same level.
    void afterTurn() override
    {
        for (Record* record : game->fallingRecords())
            if (heights.count(record))
                record->setPosition(record->getX(), heights[record]);
    }

    std::map<const Record*, float> heights;
};

// That level under the in-game menu.
class PausedScene : public PlayingScene {
public:
    PausedScene()
    {
        harness.pressKey("Escape");
        harness.advance(2000, 16);
        if (!game->isPaused())
            throw std::runtime_error("Esc did not pause the game");
    }
};

template <class SceneType, bool drawnInFull>
void Frames(benchmark::State& state)
{
    SceneType scene;
    scene.continueOnTheRealClock();
    for (auto _ : state)
        scene.runTurn(drawnInFull);
    scene.report(state);
}

void measured(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(turnsMeasured);
}

BENCHMARK_TEMPLATE(Frames, TitleScene, true)->Name("Title, drawn in full")->Apply(measured);
BENCHMARK_TEMPLATE(Frames, TitleScene, false)->Name("Title")->Apply(measured);
BENCHMARK_TEMPLATE(Frames, PlayingScene, true)->Name("Playing, drawn in full")->Apply(measured);
BENCHMARK_TEMPLATE(Frames, PlayingScene, false)->Name("Playing")->Apply(measured);
BENCHMARK_TEMPLATE(Frames, PausedScene, false)->Name("Paused")->Apply(measured);

}

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
