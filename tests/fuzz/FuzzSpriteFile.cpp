// Sprite files (data/sprites/*.xml) and the animation they give a sprite.
#include "FuzzTarget.h"
#include "FuzzWorkspace.h"
#include "engine/Display.h"
#include "engine/Sprite.h"
#include "support/TestFiles.h"

#include <stdexcept>

namespace {

// The image every sprite of the run splits into frames.
struct SpriteImage {
    SpriteImage() { writeImage(fuzzWorkspace(), "data/images/strip.png", 30, 10, 0xFFFF0000); }

    Display display;
};

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static SpriteImage image;
    fuzzWorkspace().writeFile("data/sprites/fuzz.xml", fuzzInput(data, size));
    Sprite sprite("fuzz", image.display, "data\\images\\strip.png", false);
    try {
        sprite.loadSpriteFile("data\\sprites\\fuzz.xml");
    } catch (const std::runtime_error&) {
    }
    for (int tick = 0; tick < 8; ++tick)
        sprite.updateAnimation();
    (void)sprite.getFrameWidth();
    (void)sprite.getWidth();
    return 0;
}
