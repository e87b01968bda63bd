// What a window on an X display shows, read back from the X server, is the
// frame the renderer drew: also when frames are mended only where they
// changed and only those areas are shown (the software renderer's window
// surface, OpenGL's back buffer on the CPU). Run by frame_on_screen.sh
// under Xvfb, once with SDL_RENDER_DRIVER=software and once with opengl.

#include "platform/EventPump.h"
#include "platform/Renderer.h"
#include "platform/VideoSystem.h"
#include "platform/Window.h"
#include "support/ChangingFrames.h"

// Google Test comes before Xlib, whose macros (None, Bool) it would meet.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int width = 64;
constexpr int height = 48;
// How long the window manager may take to show the window on a loaded machine.
constexpr auto exposeLimit = std::chrono::seconds(60);

bool softwareAskedFor()
{
    const char* driver = std::getenv("SDL_RENDER_DRIVER");
    return driver && std::string(driver) == "software";
}

class FrameOnScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(platform::VideoSystem::startVideo()) << platform::VideoSystem::lastError();
        SDL_AddEventWatch(noteExpose, &exposed);
        std::string error;
        window = platform::Window::create("Vintra", width, height, false, error);
        ASSERT_TRUE(window) << error;
        const auto kind = softwareAskedFor() ? platform::Renderer::Kind::Software : platform::Renderer::Kind::Accelerated;
        renderer = platform::Renderer::create(*window, kind, error);
        ASSERT_TRUE(renderer) << error;
        renderer->setLogicalSize(width, height);
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo(SDL_GetWindowFromID(window->id()), &info));
        ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
        display = info.info.x11.display;
        xWindow = info.info.x11.window;
    }

    // What the X server has in the window now.
    platform::Image onScreen() const
    {
        XSync(display, False);
        XImage* image = XGetImage(display, xWindow, 0, 0, width, height, AllPlanes, ZPixmap);
        platform::Image pixels(width, height);
        if (!image)
            return pixels;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                pixels.setPixel(x, y, 0xFF000000 | static_cast<std::uint32_t>(XGetPixel(image, x, y)));
        }
        XDestroyImage(image);
        return pixels;
    }

    void TearDown() override { SDL_DelEventWatch(noteExpose, &exposed); }

    static int noteExpose(void* exposed, SDL_Event* event)
    {
        if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_EXPOSED)
            *static_cast<bool*>(exposed) = true;
        return 0;
    }

    // Until the window manager has shown the window and its exposes are
    // read: each asks for the whole frame again.
    void settle()
    {
        const auto limit = std::chrono::steady_clock::now() + exposeLimit;
        for (int turn = 0; turn < 50 || (!exposed && std::chrono::steady_clock::now() < limit); ++turn) {
            platform::Message message;
            while (platform::EventPump::poll(message)) {
            }
            SDL_Delay(20);
        }
        ASSERT_TRUE(exposed) << "the window was never shown";
    }

    // The window shows the frame drawn; checked up to the first pixel that
    // differs.
    void expectOnScreen(const platform::Image& drawn, const char* what) const
    {
        const platform::Image shown = onScreen();
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(shown.pixel(x, y), drawn.pixel(x, y) | 0xFF000000) << what << " at " << x << "," << y;
        }
    }

    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::Renderer> renderer;
    Display* display = nullptr;
    ::Window xWindow = 0;
    bool exposed = false;
};

TEST_F(FrameOnScreenTest, TheWindowShowsEachFrameMendedWhereItChanged)
{
    if (!softwareAskedFor()) {
        EXPECT_EQ(renderer->presentPath(), "areas of its back buffer") << "OpenGL on the CPU shows areas";
    }
    ASSERT_NO_FATAL_FAILURE(settle());
    for (const ChangingFrames::Placement& placement : ChangingFrames::placements()) {
        SCOPED_TRACE(placement.what);
        ChangingFrames scene(width, placement);
        for (const ChangingFrames::Step& step : scene.steps()) {
            step.change();
            ASSERT_TRUE(scene.draw(*renderer)) << step.what;
            const platform::Image drawn = renderer->readPixels();
            renderer->present();
            ASSERT_NO_FATAL_FAILURE(expectOnScreen(drawn, step.what));
            // The same frame drawn whole, from the clear on.
            platform::Renderer::redrawAll();
            ASSERT_TRUE(scene.draw(*renderer)) << step.what;
            const platform::Image anew = renderer->readPixels();
            renderer->present();
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x)
                    ASSERT_EQ(drawn.pixel(x, y), anew.pixel(x, y)) << step.what << " mended, at " << x << "," << y;
            }
            ASSERT_NO_FATAL_FAILURE(expectOnScreen(anew, step.what));
        }
    }
}

}
