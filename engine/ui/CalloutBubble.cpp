/*
 * Builds a bubble from three engine sprites and one text control. For typing bubbles that control
 * is a Marquee, which marquee also points at without owning it; otherwise it is a Label. Each
 * setter for position, height, mirroring or side stores its value and reruns layOut, which stacks
 * the pieces, stretches the middle one and places the text. The destructor lets the text go before
 * the sprites.
 */
#include "engine/ui/CalloutBubble.h"

#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "engine/ui/Label.h"
#include "engine/ui/Marquee.h"

#include <algorithm>
#include <cstdint>

namespace {

// Opaque black, with alpha in the top byte.
constexpr std::uint32_t textColour = 0xFF000000;
constexpr int wrapWidth = 285;
constexpr float textOffsetX = 175;
// The left-pointing pieces are wider: their tail comes first.
constexpr float leftTailExtraX = 55;
constexpr float simpleTextOffsetY = 18;
constexpr float piecesTextOffsetY = 86;

struct Pieces {
    const char* top;
    const char* middle;
    const char* bottom;
};

// Indexed by side: tail left, none, right; the last two share their middle and bottom pictures.
constexpr Pieces sidePieces[] = {
    {"data\\images\\callout\\callout_top_left.png", "data\\images\\callout\\callout_middle_left.png",
        "data\\images\\callout\\callout_bottom_left.png"},
    {"data\\images\\callout\\callout_top_none.png", "data\\images\\callout\\callout_middle_right.png",
        "data\\images\\callout\\callout_bottom_right.png"},
    {"data\\images\\callout\\callout_top_right.png", "data\\images\\callout\\callout_middle_right.png",
        "data\\images\\callout\\callout_bottom_right.png"},
};
constexpr int sideCount = 3;
constexpr int firstSide = 1;

// The simple bubble is all in its top picture; blank middle and bottom pieces keep the same
// three-piece layout.
constexpr Pieces simplePieces = {"data\\images\\bubble.png", "data\\images\\blank.png", "data\\images\\blank.png"};

// Each piece is named after its image file.
Sprite* addPiece(Engine& engine, const char* file, bool hoverable)
{
    return engine.addSprite(file, file, false, hoverable, false);
}

}

CalloutBubble::CalloutBubble(Engine* engine, BitmapFont* font, const std::string& text, bool simple, bool typing,
    std::function<void()> finished)
    : engine(engine)
    , simple(simple)
{
    const Pieces& pieces = simple ? simplePieces : sidePieces[firstSide];
    top = addPiece(*engine, pieces.top, false);
    // Only the middle piece is made hoverable.
    middle = addPiece(*engine, pieces.middle, true);
    bottom = addPiece(*engine, pieces.bottom, false);
    if (typing) {
        auto typed = std::make_unique<Marquee>(engine, font, textColour, std::move(finished));
        // The raw pointer is taken before ownership moves into text; it stays valid as long as
        // text holds the object.
        marquee = typed.get();
        this->text = std::move(typed);
    } else {
        this->text = std::make_unique<Label>(engine, font, textColour);
    }
    this->text->setCentred();
    this->text->setWrapWidth(wrapWidth);
    this->text->setTextChars(text.c_str());
    // The first text is typed out without a report.
    this->text->setFinished(true);
    this->text->setDropShadow(false);
    setZ(propertyInt("z_callout"));
    // This runs the first layOut, placing the pieces and the text at (0, 0).
    setPosition(0, 0);
    show();
}

CalloutBubble::~CalloutBubble()
{
    text.reset();
    engine->removeSprite(bottom);
    engine->removeSprite(middle);
    engine->removeSprite(top);
}

void CalloutBubble::setPosition(float x, float y)
{
    this->x = x;
    this->y = y;
    layOut();
}

// The middle piece is one pixel high: its vertical scale is the height left
// between the ends (none when the ends take it all).
void CalloutBubble::layOut()
{
    const int topHeight = top->getHeight();
    // Example: a height of 100 with a 30-high top and a 20-high bottom gives scale 50, the middle
    // at y + 30 and the bottom at y + 80. With height 40 the scale is 0 and the bubble ends up 50
    // high.
    const int middleScale = std::max(0, height - topHeight - bottom->getHeight());
    placePiece(*top, y);
    placePiece(*middle, y + static_cast<float>(topHeight));
    middle->setScaleY(static_cast<float>(middleScale));
    placePiece(*bottom, y + static_cast<float>(topHeight + middleScale));
    const float fromEdge = textOffsetX + (side == 0 ? leftTailExtraX : 0);
    // Mirrored, the text is measured from the right edge of the top picture: a 400-wide top with
    // side 0 puts it at x + 400 - 230 = x + 170.
    const float textX = mirrored ? x + static_cast<float>(top->getFrameWidth()) - fromEdge : x + fromEdge;
    text->setPosition(textX, y + (simple ? simpleTextOffsetY : piecesTextOffsetY));
}

// A piece turned over is drawn leftwards from its position.
void CalloutBubble::placePiece(Sprite& piece, float pieceY)
{
    piece.setScaleX(mirrored ? -1.0f : 1.0f);
    // Scale -1 draws leftwards from the position, so the piece is moved right by its width to keep
    // covering x to x + width.
    piece.setPosition(mirrored ? x + static_cast<float>(piece.getFrameWidth()) : x, pieceY);
}

void CalloutBubble::setMirrored(bool mirrored)
{
    this->mirrored = mirrored;
    layOut();
}

void CalloutBubble::setSide(int side)
{
    // The side is not even stored, so the text offset never gets the left-tail extra.
    if (simple)
        return;
    this->side = side;
    // An out-of-range side is still stored and laid out, with the current pictures kept.
    if (side >= 0 && side < sideCount) {
        const Pieces& pieces = sidePieces[side];
        changePieces(pieces.top, pieces.middle, pieces.bottom);
    }
    layOut();
}

void CalloutBubble::changePieces(const char* topFile, const char* middleFile, const char* bottomFile)
{
    top->changeImage(topFile);
    middle->changeImage(middleFile);
    bottom->changeImage(bottomFile);
}

void CalloutBubble::setHeight(int height)
{
    this->height = height;
    layOut();
}

void CalloutBubble::setZ(int z)
{
    top->setZ(z);
    middle->setZ(z);
    bottom->setZ(z);
    text->setZ(z + 1);
}

void CalloutBubble::show()
{
    top->show();
    middle->show();
    bottom->show();
    text->show();
}

void CalloutBubble::hide()
{
    top->hide();
    middle->hide();
    bottom->hide();
    text->hide();
}

void CalloutBubble::setText(const std::string& text)
{
    this->text->setTextChars(text.c_str());
}

std::string CalloutBubble::getText() const
{
    return text->getText();
}

std::string CalloutBubble::fitLine(const std::string& line) const
{
    return text->fitted(line, wrapWidth);
}

void CalloutBubble::revealAll()
{
    if (marquee)
        marquee->showAll();
}

void CalloutBubble::restartReveal()
{
    // Setting the same text again makes the marquee start typing it from the first character.
    if (marquee)
        marquee->setTextChars(marquee->getText().c_str());
}

void CalloutBubble::stopReveal()
{
    if (marquee)
        marquee->finish(false);
}
