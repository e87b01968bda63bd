// One frame of the playing screen in the middle of a level: fifteen pool
// items, three falling records, eight crates, the stereo, the light bars
// and stars. Measures the game's own work per frame (the record ticks, the
// spin and rotation ticks, the score count, the mouse move, the per-frame
// update and the engine's passes and walk) apart from the drawing.

#include "app/Application.h"
#include "engine/Engine.h"
#include "engine/ui/StarBursts.h"
#include "game/Crate.h"
#include "game/Record.h"
#include "game/ScreenStandard.h"
#include "platform/Random.h"
#include "shell/ScreenDeck.h"
#include "state/Genre.h"
#include "support/ApplicationHarness.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>

namespace {

constexpr float frameMs = 16;
constexpr int starsPerBurst = 17;

// The shipped game started by a new player and played to the middle of its
// first level, then given the crates of every genre.
class PlayingScene {
public:
    PlayingScene()
    {
        harness.useShippedData();
        harness.start();
        harness.markTipsSeen();
        harness.advance(500, 50);
        harness.enterAsNewPlayer("Ann");
        harness.markTipsSeen();
        platform::Random::seed(7);
        harness.clickPlay();
        game = harness.application().getScreenDeck().find<ScreenStandard>();
        for (int pass = 0; pass < 400 && !(game && game->isPlaying()); ++pass)
            harness.advance(50, 50);
        if (!game || !game->isPlaying())
            throw std::runtime_error("the level did not start");
        harness.advance(2000, 50);
        for (int genre = 0; genre < normalGenreCount; ++genre)
            if (!game->hasGenreIcon(genre))
                game->addCrate(genre, genre);
        game->layoutCrates();
        for (const Record* record : game->fallingRecords())
            heights[record] = record->getY();
        bursts = std::make_unique<StarBursts>(engine());
    }

    Engine& engine() { return harness.engine(); }

    // What the timers and the idle pass make the game do in one frame.
    void runFrame()
    {
        bursts->burst(500, 300, 200, 100, starsPerBurst / 8);
        game->updateRecords();
        game->updateRecords();
        game->spinRecords();
        game->rotateRecords();
        game->rotateRecords();
        game->rotateRecords();
        game->tickScore();
        game->checkLevelEnd();
        mouseX = (mouseX + 7) % 1024;
        game->onMouseMove(mouseX, 300);
        game->update(frameMs);
        engine().stepSlides();
        engine().stepTimedSlides(frameMs);
        engine().stepGrowth();
        engine().stepFades();
        engine().animateSprites();
        benchmark::DoNotOptimize(engine().drawOrder());
        // The records stay where they were, so every frame is the same.
        for (Record* record : game->fallingRecords())
            if (heights.count(record))
                record->setPosition(record->getX(), heights[record]);
    }

private:
    ApplicationHarness harness;
    ScreenStandard* game = nullptr;
    std::map<const Record*, float> heights;
    std::unique_ptr<StarBursts> bursts;
    int mouseX = 0;
};

std::unique_ptr<PlayingScene> scene;

PlayingScene& theScene()
{
    if (!scene)
        scene = std::make_unique<PlayingScene>();
    return *scene;
}

void GameWork(benchmark::State& state)
{
    PlayingScene& playing = theScene();
    for (auto _ : state)
        playing.runFrame();
}

void Drawing(benchmark::State& state)
{
    PlayingScene& playing = theScene();
    for (auto _ : state)
        playing.engine().render();
}

BENCHMARK(GameWork)->Unit(benchmark::kMicrosecond);
BENCHMARK(Drawing)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    scene.reset();
    benchmark::Shutdown();
    return 0;
}
