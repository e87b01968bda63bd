// What the running game's window shows, read back from the X server, is the
// frame drawn whole: after the title's stars and light bars have changed
// for a while, after the profile list opened and closed over the main
// menu, after a level's records fell with a cover in hand. Frames between
// are drawn and shown only where they changed, so a kept picture that went
// stale (a back buffer whose content after a present is not guaranteed, an
// area not drawn or not shown) stays on the screen until a full redraw
// shows the difference. Run by game_frame_on_screen.sh under Xvfb with a
// window manager, once with SDL_RENDER_DRIVER=software and once with
// opengl, in a window of the game's size and full screen on a larger
// display.

#include "e2e/ExposeWatch.h"
#include "e2e/XWindowPixels.h"

#include "app/Application.h"
#include "engine/DebugLog.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "game/pieces/CoverBox.h"
#include "game/pieces/RecordHolder.h"
#include "game/play/ScreenStandard.h"
#include "platform/Browser.h"
#include "platform/Image.h"
#include "platform/Random.h"
#include "platform/Renderer.h"
#include "platform/Window.h"
#include "shell/ScreenDeck.h"
#include "state/Inventory.h"
#include "state/Profiles.h"
#include "state/SaveStore.h"
#include "support/ApplicationHarness.h"
#include "support/CaseName.h"
#include "support/Screenshot.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Drawn by areas or whole, the same draws may round a few pixels apart at
// an area's edge; a stale area is hundreds.
constexpr int channelTolerance = 24;
constexpr int differingPixelsAllowed = 8;
constexpr int gameWidth = 1024;
constexpr int gameHeight = 768;

// The window shows the game unscaled, or scaled up to a full screen larger
// than the game.
struct WindowMode {
    std::string name;
    bool windowed;
};
void PrintTo(const WindowMode& mode, std::ostream* out) { *out << mode.name; }

int channelDifference(std::uint32_t a, std::uint32_t b, int shift)
{
    return std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
}

bool differs(std::uint32_t a, std::uint32_t b)
{
    for (int shift : {0, 8, 16}) {
        if (channelDifference(a, b, shift) > channelTolerance)
            return true;
    }
    return false;
}

int differingPixels(const platform::Image& a, const platform::Image& b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            count += differs(a.pixel(x, y), b.pixel(x, y)) ? 1 : 0;
    }
    return count;
}

bool hasOneColour(const platform::Image& image)
{
    const std::uint32_t* pixels = image.data();
    const std::uint32_t* end = pixels + static_cast<std::size_t>(image.width()) * image.height();
    return std::all_of(pixels, end, [first = *pixels](std::uint32_t pixel) { return pixel == first; });
}

std::string rendererName()
{
    const char* driver = std::getenv("SDL_RENDER_DRIVER");
    return driver ? driver : "default";
}

// The shipped game, seeded, at its main menu with one player, Ann, who has
// chosen her music style and had every tip, in the window mode she chose
// last time.
class GameFrameOnScreenTest : public ::testing::TestWithParam<WindowMode> {
protected:
    void SetUp() override
    {
        harness.useShippedData();
        writePlayer(GetParam().windowed);
        platform::Random::seed(7);
        harness.start();
        ASSERT_TRUE(harness.advanceUntil([this] { return mainMenuShown(); })) << "the main menu never came";
        harness.markTipsSeen();
        ASSERT_NO_FATAL_FAILURE(waitUntilShown());
        const platform::Image shown = window->read();
        if (GetParam().windowed) {
            ASSERT_EQ(shown.width(), gameWidth) << "a window of the game's size";
            ASSERT_EQ(shown.height(), gameHeight) << "a window of the game's size";
        } else {
            ASSERT_GT(shown.height(), gameHeight) << "full screen on a display larger than the game";
        }
    }

    // The offline game keeps its saves in offlineDemo/.
    void writePlayer(bool windowed)
    {
        Profiles profiles;
        profiles.add("Ann");
        profiles.setCurrentName("Ann");
        DebugLog log{"unused.txt"};
        SaveStore store((harness.workspace().root() / "offlineDemo").string() + "/", log);
        store.saveProfiles(profiles);
        Inventory inventory;
        inventory.musicStyle = "jazz";
        inventory.windowed = windowed;
        store.saveInventory(inventory, "Ann");
    }

    bool mainMenuShown()
    {
        const Scene scene = harness.scene();
        const SceneEntry* play = scene.find("button_mainMenu_play");
        return play && play->visible;
    }

    SDL_Window* gameWindow() { return SDL_GetWindowFromID(harness.application().getWindow()->id()); }

    // Until the window manager has shown the game's window and the game has
    // read what it sent (each expose asks for the whole frame again); the
    // game's clock stands still meanwhile.
    void waitUntilShown()
    {
        ASSERT_TRUE(exposes.waitUntilShown(SDL_GetWindowID(gameWindow()), [this] { harness.turn(); }))
            << "the game's window was never shown";
        window = XWindowPixels::of(gameWindow());
        ASSERT_NE(window, nullptr) << "the game's window is not on an X display";
    }

    platform::Renderer& renderer() { return *harness.engine().getDisplay().getDevice(); }

    // With the clock held the scene stands still: the window shows what a
    // redraw of everything shows, but for a few pixels.
    void expectShownAsDrawnWhole(const std::string& stretch)
    {
        // Whatever the desktop sent meanwhile is taken.
        harness.turn();
        const platform::Image shown = window->read();
        platform::Renderer::redrawAll();
        harness.turn();
        ASSERT_TRUE(renderer().presentedLastFrame()) << stretch << ": the frame was not drawn again";
        const platform::Image whole = window->read();
        ASSERT_GT(whole.width(), 1) << stretch << ": the window's pixels cannot be read";
        ASSERT_FALSE(hasOneColour(whole)) << stretch << ": the window shows nothing of the game";
        ASSERT_EQ(shown.width(), whole.width()) << stretch;
        ASSERT_EQ(shown.height(), whole.height()) << stretch;
        const int differing = differingPixels(shown, whole);
        if (differing > differingPixelsAllowed)
            ADD_FAILURE() << stretch << ": " << differing << " pixels of the window differ from the frame drawn whole; "
                          << keepPictures(stretch, shown, whole);
    }

    std::string keepPictures(const std::string& stretch, const platform::Image& shown, const platform::Image& whole)
    {
        const std::filesystem::path folder = screenshotFolder() / "game_frame_on_screen";
        std::filesystem::create_directories(folder);
        const std::string stem = rendererName() + "_" + GetParam().name + "_" + stretch;
        const std::filesystem::path shownFile = folder / (stem + "_shown.png");
        const std::filesystem::path wholeFile = folder / (stem + "_drawn_whole.png");
        if (!savePng(shownFile, shown) || !savePng(wholeFile, whole))
            return "the pictures could not be saved in " + folder.string();
        return "shown: " + shownFile.string() + ", drawn whole: " + wholeFile.string();
    }

    // A click in the middle of the topmost visible sprite of that name.
    void clickOn(const std::string& name)
    {
        const Scene scene = harness.scene();
        const SceneEntry* topmost = nullptr;
        for (const SceneEntry& entry : scene.entries()) {
            if (entry.visible && !entry.isText && entry.name == name && (!topmost || entry.z >= topmost->z))
                topmost = &entry;
        }
        ASSERT_NE(topmost, nullptr) << "no visible " << name;
        harness.click(static_cast<int>((topmost->left + topmost->right) / 2),
            static_cast<int>((topmost->top + topmost->bottom) / 2));
    }

    ScreenStandard* game() { return harness.application().getScreenDeck().find<ScreenStandard>(); }

    // A cover of the pool taken by the mouse and carried, a step each frame,
    // to the first box, with the records falling meanwhile.
    void dragACover()
    {
        const auto& pool = game()->poolHolders();
        const auto cover = std::find_if(pool.begin(), pool.end(),
            [](const RecordHolder* holder) { return !holder->isTurntable() && holder->isReady(); });
        ASSERT_NE(cover, pool.end()) << "no cover to drag";
        const SpriteContainer& box = *game()->getColumns().getBoxes().front();
        const auto [fromX, fromY] = centreOf(**cover);
        const auto [toX, toY] = centreOf(box);
        harness.moveMouse(fromX, fromY);
        harness.advance(20, 20);
        harness.pressMouse();
        constexpr int steps = 40;
        for (int step = 1; step <= steps; ++step) {
            harness.moveMouse(fromX + (toX - fromX) * step / steps, fromY + (toY - fromY) * step / steps);
            harness.advance(20, 20);
        }
        harness.releaseMouse();
        harness.advance(20, 20);
    }

    static std::pair<int, int> centreOf(const SpriteContainer& item)
    {
        const Sprite* sprite = item.getSprite();
        return {static_cast<int>(item.getX() + sprite->getWidth() / 2),
            static_cast<int>(item.getY() + static_cast<float>(sprite->getHeight()) / 2)};
    }

    ApplicationHarness harness;
    ExposeWatch exposes;
    std::unique_ptr<XWindowPixels> window;
};

TEST_P(GameFrameOnScreenTest, EachStretchOfPlayEndsWithTheWindowShowingTheFrameDrawnWhole)
{
    struct Stretch {
        std::string name;
        std::function<void()> play;
    };
    const std::vector<Stretch> stretches{
        {"title", [this] { harness.advance(6000, 20); }},
        {"profile_list_open",
            [this] {
                ASSERT_NO_FATAL_FAILURE(clickOn("button_changeProfile"));
                harness.advance(2000, 20);
            }},
        {"profile_list_closed",
            [this] {
                ASSERT_NO_FATAL_FAILURE(clickOn("button_profiles_cancel"));
                harness.advance(2000, 20);
            }},
        {"level",
            [this] {
                harness.clickPlay();
                ASSERT_NE(game(), nullptr) << "Play starts a game";
                ASSERT_TRUE(harness.untilPlaying()) << "the level's intro never ended";
                harness.advance(3000, 20);
                ASSERT_NO_FATAL_FAILURE(dragACover());
                harness.advance(3000, 20);
            }},
    };
    for (const Stretch& stretch : stretches) {
        SCOPED_TRACE(stretch.name);
        ASSERT_NO_FATAL_FAILURE(stretch.play());
        ASSERT_NO_FATAL_FAILURE(expectShownAsDrawnWhole(stretch.name));
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, GameFrameOnScreenTest,
    ::testing::Values(WindowMode{"GameSizedWindow", true}, WindowMode{"FullScreenScaled", false}), CaseName());

}

int main(int argc, char** argv)
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    // No test starts the desktop's browser.
    platform::Browser::catchAddresses([](const std::string&) {});
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
