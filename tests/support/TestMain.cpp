#include "platform/Browser.h"
#include "platform/Renderer.h"

#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Headless unless the caller chose otherwise: no display, the software
    // renderer and OpenAL's null backend, so the real code runs anywhere.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    // No test starts the desktop's browser; those that look at the
    // addresses catch them themselves.
    platform::Browser::catchAddresses([](const std::string&) {});
    // Tests make many frames and look at few: only those whose pixels are
    // read are drawn.
    platform::Renderer::drawOnlyWhenRead(true);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
