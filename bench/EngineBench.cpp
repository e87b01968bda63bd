// One frame of the engine with many image sprites and hover buttons, split
// into the engine's own work (passes, hover tests, sort, walk) and the
// renderer's drawing. Runs headless on the software renderer by default;
// under a display, SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=opengl measures an
// accelerated renderer instead.

#include "engine/Engine.h"
#include "engine/Hoverable.h"
#include "engine/Sprite.h"
#include "engine/SpriteContainer.h"
#include "platform/GpuTexture.h"
#include "platform/Random.h"
#include "support/TempWorkspace.h"
#include "support/TestFiles.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int buttonCount = 40;
constexpr float frameMs = 16;
constexpr int imageKinds = 8;
constexpr int warmUpFrames = 300;

float randomBelow(int limit)
{
    return static_cast<float>(platform::Random::next() % limit);
}

// A text-free hover button: a hoverable sprite whose halo shows while the
// mouse is over it.
class HoverButton : public SpriteContainer {
public:
    HoverButton(Engine* engine, float x, float y)
        : SpriteContainer(engine)
    {
        auto* hoverable =
            static_cast<Hoverable*>(engine->addSprite("button", "data/images/button.tga", false, true, false));
        mainSprite = hoverable;
        hoverable->addHalo("halo");
        setPosition(x, y);
        setZ(20);
    }

    void updateHover(int mouseX, int mouseY)
    {
        auto* hoverable = static_cast<Hoverable*>(mainSprite);
        if (containsPoint(mouseX, mouseY, mouseX, mouseY))
            hoverable->showHalo();
        else
            hoverable->hideHalo();
    }
};

// The game's screen at 1024 by 768 with `count` image sprites: a sixth of
// them rotated, a sixth faded, a third animated, all sliding slowly.
class BenchScene {
public:
    explicit BenchScene(int count)
    {
        writeFiles();
        engine = std::make_unique<Engine>();
        engine->setWindowedFlag(true);
        if (engine->createWindowAndDevice() < 0 || engine->initialize() < 0)
            throw std::runtime_error("Cannot initialize engine: " + engine->getErrorText());
        platform::Random::seed(1);
        for (int i = 0; i < count; ++i)
            addSprite(i);
        for (int i = 0; i < buttonCount; ++i) {
            const float x = 40.0f + static_cast<float>(i % 8) * 120;
            const float y = 500.0f + static_cast<float>(i / 8) * 50;
            buttons.push_back(std::make_unique<HoverButton>(engine.get(), x, y));
        }
        // Into the steady state the measured frames see: fades at their end.
        for (int frame = 0; frame < warmUpFrames; ++frame)
            runPasses();
    }

    ~BenchScene()
    {
        buttons.clear();
        engine.reset();
    }

    std::string rendererName() const { return engine->getDisplay().getDevice()->name(); }

    // What the timers and the idle pass make the engine do in one frame.
    void runPasses()
    {
        engine->stepSlides();
        engine->stepTimedSlides(frameMs);
        engine->stepGrowth();
        engine->stepFades();
        engine->animateSprites();
        mouseX = (mouseX + 7) % 1024;
        for (const auto& button : buttons)
            button->updateHover(mouseX, 520);
    }

    // The engine's side of a frame without the drawing: sorting, cutting
    // into runs and working out each sprite's drawing.
    void walkFrame()
    {
        forEachDrawnSprite([](const Sprite& sprite) { benchmark::DoNotOptimize(Engine::imageDrawing(sprite)); });
    }

    // The drawings of one frame, for replaying them on the renderer alone.
    std::vector<std::pair<platform::GpuTexture*, platform::ImageDrawing>> frameDrawings()
    {
        std::vector<std::pair<platform::GpuTexture*, platform::ImageDrawing>> drawings;
        forEachDrawnSprite([&drawings](const Sprite& sprite) {
            drawings.emplace_back(sprite.getD3DTexture(), Engine::imageDrawing(sprite));
        });
        return drawings;
    }

    Engine& getEngine() { return *engine; }

private:
    // The visible image sprites in the order a frame draws them.
    template <class Visit>
    void forEachDrawnSprite(Visit visit)
    {
        for (const Renderable* drawable : engine->drawOrder()) {
            const auto* sprite = dynamic_cast<const Sprite*>(drawable);
            if (sprite && sprite->isVisible())
                visit(*sprite);
        }
    }

    void writeFiles()
    {
        workspace.writeMinimalData();
        TempWorkspace::Entries assets{{"halo", "data/images/halo.tga"}};
        workspace.writeAssets(assets);
        for (int kind = 0; kind < imageKinds; ++kind) {
            const std::uint32_t colour = 0xFF000000u | (0x203040u * (kind + 1));
            writeImage(workspace, "data/images/image" + std::to_string(kind) + ".tga", 115, 115, colour);
        }
        writeImage(workspace, "data/images/strip.tga", 4 * 64, 64, 0xFF80A0C0);
        writeImage(workspace, "data/images/button.tga", 100, 40, 0xFF406080);
        writeImage(workspace, "data/images/halo.tga", 110, 50, 0x80FFFF00);
        workspace.writeFile("data/sprites/strip.xml", spriteFile({4}, 2));
    }

    void addSprite(int index)
    {
        const bool animated = index % 3 == 2;
        const std::string file =
            animated ? "data/images/strip.tga" : "data/images/image" + std::to_string(index % imageKinds) + ".tga";
        Sprite* sprite = engine->addSprite("sprite" + std::to_string(index % imageKinds), file, false, false, false);
        sprite->setPosition(randomBelow(1024), randomBelow(768));
        sprite->setZ(index % 10);
        if (animated)
            sprite->loadSpriteFile("data/sprites/strip.xml");
        if (index % 6 == 0)
            sprite->setRotation(randomBelow(628) / 100);
        if (index % 6 == 1)
            sprite->fadeTo(0x20FFFFFF, 0.01f);
        if (index % 2 == 0)
            sprite->slideTo(randomBelow(1024), randomBelow(768), 0.05f);
        else
            sprite->slideOver(randomBelow(1024), randomBelow(768), 600000);
    }

    TempWorkspace workspace;
    std::unique_ptr<Engine> engine;
    std::vector<std::unique_ptr<HoverButton>> buttons;
    int mouseX = 0;
};

// The engine's own cost per frame: passes, hover tests, sort and walk.
void EngineWork(benchmark::State& state)
{
    BenchScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene.runPasses();
        scene.walkFrame();
    }
    state.SetComplexityN(state.range(0));
}

// The passes alone, and the sort alone.
void EnginePasses(benchmark::State& state)
{
    BenchScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state)
        scene.runPasses();
    state.SetComplexityN(state.range(0));
}

// Frame to frame the list is nearly sorted, as here after the first sort.
void EngineSort(benchmark::State& state)
{
    BenchScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state)
        scene.getEngine().sortSprites();
    state.SetComplexityN(state.range(0));
}

// The renderer's cost per frame: clearing, drawing the same sprites, presenting.
// An unchanged frame would not be drawn again, so each one is asked for as
// an exposed window would.
void RendererDrawing(benchmark::State& state)
{
    BenchScene scene(static_cast<int>(state.range(0)));
    const auto drawings = scene.frameDrawings();
    platform::Renderer& device = *scene.getEngine().getDisplay().getDevice();
    for (auto _ : state) {
        platform::Renderer::redrawAll();
        device.clear(0xFFFFFFFF);
        for (const auto& [texture, drawing] : drawings)
            device.drawImage(*texture, drawing);
        device.present();
    }
    state.SetLabel(scene.rendererName());
}

// Everything: the passes and Engine::render.
void WholeFrame(benchmark::State& state)
{
    BenchScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene.runPasses();
        scene.getEngine().render();
    }
    state.SetLabel(scene.rendererName());
}

BENCHMARK(EngineWork)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK(EnginePasses)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK(EngineSort)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK(RendererDrawing)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);
BENCHMARK(WholeFrame)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);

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
