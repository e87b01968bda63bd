// What a window on an X display shows, read back from the X server, is the
// frame the renderer drew, and the frame drawn whole: also when frames are
// mended only where they changed and only those areas are shown (the
// software renderer's window surface or canvas, OpenGL's canvas drawn into
// its back buffer by areas on the CPU), when the window is larger than the
// logical size (scaled, between black bars) and when the back buffer loses
// its pixels after a present. Run by frame_on_screen.sh under Xvfb, once
// with SDL_RENDER_DRIVER=software and once with opengl.

#include "e2e/ExposeWatch.h"
#include "e2e/XWindowPixels.h"
#include "platform/EventPump.h"
#include "platform/Renderer.h"
#include "platform/VideoSystem.h"
#include "platform/Window.h"
#include "support/CaseName.h"
#include "support/ChangingFrames.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_opengl.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int logicalWidth = 64;
constexpr int logicalHeight = 48;

bool softwareAskedFor()
{
    const char* driver = std::getenv("SDL_RENDER_DRIVER");
    return driver && std::string(driver) == "software";
}

struct WindowCase {
    std::string name;
    int width;
    int height;
    // The back buffer is painted over after every present, as a driver
    // that gives no back buffer's pixels back may leave it (OpenGL only).
    bool backBufferLost;
};

void PrintTo(const WindowCase& windowCase, std::ostream* out)
{
    *out << windowCase.name;
}

const WindowCase windowCases[]{
    {"OfTheLogicalSize", logicalWidth, logicalHeight, false},
    {"OfTheLogicalSizeItsBackBufferLost", logicalWidth, logicalHeight, true},
    {"LargerThePictureScaled", 96, 72, false},
    {"WiderThePictureScaledBetweenBarsItsBackBufferLost", 120, 60, true},
    {"TallerThePictureScaledBetweenBars", 80, 90, false},
};

class FrameOnScreenTest : public ::testing::TestWithParam<WindowCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(platform::VideoSystem::startVideo()) << platform::VideoSystem::lastError();
        std::string error;
        window = platform::Window::create("Vintra", GetParam().width, GetParam().height, false, error);
        ASSERT_TRUE(window) << error;
        const auto kind = softwareAskedFor() ? platform::Renderer::Kind::Software : platform::Renderer::Kind::Accelerated;
        renderer = platform::Renderer::create(*window, kind, error);
        ASSERT_TRUE(renderer) << error;
        renderer->setLogicalSize(logicalWidth, logicalHeight);
        screen = XWindowPixels::of(SDL_GetWindowFromID(window->id()));
        ASSERT_TRUE(screen) << "not an X11 window";
    }

    // Until the window manager has shown the window and its exposes are
    // read: each asks for the whole frame again.
    void settle()
    {
        const auto readEvents = [] {
            platform::Message message;
            while (platform::EventPump::poll(message)) {
            }
        };
        ASSERT_TRUE(exposes.waitUntilShown(window->id(), readEvents)) << "the window was never shown";
    }

    // Paints the whole back buffer magenta behind SDL's back, leaving the
    // state SDL set as it was.
    void loseBackBuffer() const
    {
        using GetFloats = void (*)(GLenum, GLfloat*);
        using GetIntegers = void (*)(GLenum, GLint*);
        using IsEnabled = GLboolean (*)(GLenum);
        using Toggle = void (*)(GLenum);
        using ClearColour = void (*)(GLfloat, GLfloat, GLfloat, GLfloat);
        using Clear = void (*)(GLbitfield);
        using BindFramebuffer = void (*)(GLenum, GLuint);
        const auto function = [](const char* name) { return SDL_GL_GetProcAddress(name); };
        const auto getFloats = reinterpret_cast<GetFloats>(function("glGetFloatv"));
        const auto getIntegers = reinterpret_cast<GetIntegers>(function("glGetIntegerv"));
        const auto isEnabled = reinterpret_cast<IsEnabled>(function("glIsEnabled"));
        const auto enable = reinterpret_cast<Toggle>(function("glEnable"));
        const auto disable = reinterpret_cast<Toggle>(function("glDisable"));
        const auto clearColour = reinterpret_cast<ClearColour>(function("glClearColor"));
        const auto clear = reinterpret_cast<Clear>(function("glClear"));
        const auto bindFramebuffer = reinterpret_cast<BindFramebuffer>(function("glBindFramebuffer"));
        ASSERT_TRUE(getFloats && getIntegers && isEnabled && enable && disable && clearColour && clear && bindFramebuffer);
        GLfloat colour[4];
        GLint framebuffer = 0;
        getFloats(GL_COLOR_CLEAR_VALUE, colour);
        getIntegers(GL_FRAMEBUFFER_BINDING, &framebuffer);
        const bool scissored = isEnabled(GL_SCISSOR_TEST);
        bindFramebuffer(GL_FRAMEBUFFER, 0);
        disable(GL_SCISSOR_TEST);
        clearColour(1, 0, 1, 1);
        clear(GL_COLOR_BUFFER_BIT);
        clearColour(colour[0], colour[1], colour[2], colour[3]);
        if (scissored)
            enable(GL_SCISSOR_TEST);
        bindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    }

    void present()
    {
        renderer->present();
        if (GetParam().backBufferLost && !softwareAskedFor()) {
            ASSERT_NO_FATAL_FAILURE(loseBackBuffer());
        }
    }

    // The images are the same, checked up to the first pixel that differs.
    static void expectSame(const platform::Image& actual, const platform::Image& expected, const std::string& what)
    {
        ASSERT_EQ(actual.width(), expected.width()) << what;
        ASSERT_EQ(actual.height(), expected.height()) << what;
        for (int y = 0; y < expected.height(); ++y) {
            for (int x = 0; x < expected.width(); ++x)
                ASSERT_EQ(actual.pixel(x, y), expected.pixel(x, y) | 0xFF000000) << what << " at " << x << "," << y;
        }
    }

    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::Renderer> renderer;
    std::unique_ptr<XWindowPixels> screen;
    ExposeWatch exposes;
};

TEST_P(FrameOnScreenTest, TheWindowShowsEachFrameMendedWhereItChanged)
{
    if (!softwareAskedFor()) {
        EXPECT_EQ(renderer->presentPath().rfind("areas of its back buffer", 0), 0u)
            << renderer->presentPath() << ": OpenGL on the CPU shows areas";
    }
    ASSERT_NO_FATAL_FAILURE(settle());
    for (const ChangingFrames::Placement& placement : ChangingFrames::placements()) {
        SCOPED_TRACE(placement.what);
        ChangingFrames scene(logicalWidth, placement);
        for (const ChangingFrames::Step& step : scene.steps()) {
            step.change();
            ASSERT_TRUE(scene.draw(*renderer)) << step.what;
            const platform::Image drawn = renderer->readPixels();
            ASSERT_NO_FATAL_FAILURE(present());
            const platform::Image mendedOnScreen = screen->read();
            // The same frame drawn whole, from the clear on.
            platform::Renderer::redrawAll();
            ASSERT_TRUE(scene.draw(*renderer)) << step.what;
            const platform::Image anew = renderer->readPixels();
            ASSERT_NO_FATAL_FAILURE(present());
            ASSERT_NO_FATAL_FAILURE(expectSame(drawn, anew, std::string(step.what) + ", drawn mended"));
            ASSERT_NO_FATAL_FAILURE(expectSame(mendedOnScreen, anew, std::string(step.what) + ", shown mended"));
            ASSERT_NO_FATAL_FAILURE(
                expectSame(screen->read(), anew, std::string(step.what) + ", shown whole"));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, FrameOnScreenTest, ::testing::ValuesIn(windowCases), CaseName());

}
