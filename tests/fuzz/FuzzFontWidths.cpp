// A bitmap font's width table (data/fonts/*.dat: 256 signed advances), and
// text laid out with it in every alignment. The input's first 256 bytes are
// the file, the rest the text.
#include "FuzzTarget.h"
#include "FuzzWorkspace.h"
#include "engine/BitmapFont.h"
#include "engine/Display.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Display display;
    constexpr std::size_t tableSize = 256;
    const std::string input = fuzzInput(data, size);
    fuzzWorkspace().writeFile("data/fonts/fuzz.dat", input.substr(0, tableSize));
    BitmapFont font(display);
    if (!font.loadPart(BitmapFont::widthTable, "data\\fonts\\fuzz.dat"))
        return 0;
    const std::string text = size > tableSize ? input.substr(tableSize) : "Vintra";
    for (const auto alignment : {TextSprite::Alignment::Left, TextSprite::Alignment::Centred, TextSprite::Alignment::Right}) {
        for (const bool wordWrap : {true, false}) {
            (void)font.lineExtent(text, 100, 50, 1.0f, 200);
            (void)font.drawText(text, 100, 50, 0xFFFFFFFF, 0xFFFFFFFF, 1.0f, alignment, 200, true, -1, wordWrap);
            (void)font.drawText(text, 100, 50, 0xFFFFFFFF, 0xFFFFFFFF, 1.25f, alignment, 200, false, 3, wordWrap);
        }
    }
    return 0;
}
