// Sprite files (data/sprites/*.xml) and the animation they give a sprite.
#include "FuzzTarget.h"
#include "FuzzWorkspace.h"
#include "engine/Display.h"
#include "engine/Sprite.h"
#include "support/TestFiles.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Display display;
    static const bool imageWritten = [] {
        writeImage(fuzzWorkspace(), "data/images/strip.png", 30, 10, 0xFFFF0000);
        return true;
    }();
    (void)imageWritten;

    fuzzWorkspace().writeFile("data/sprites/fuzz.xml", fuzzInput(data, size));
    Sprite sprite("fuzz", display, "data\\images\\strip.png", false);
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
