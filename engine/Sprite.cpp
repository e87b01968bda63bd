/*
 * A scalable, skewed sprite drawn through its Texture, with box tests against rectangles, alpha
 * editing of its texture pixels and a list of animations read from an XML sprite file. Only the
 * front animation is current, and only once loadSpriteFile has set animating; the frame width then
 * divides the texture width by its frame count, so width and overlap tests follow it. A blink
 * image is a second sprite made by the engine and removed through it when this sprite is
 * destroyed.
 */
#include "engine/Sprite.h"

#include "engine/DebugLog.h"
#include "engine/Engine.h"
#include "platform/GpuTexture.h"
#include "platform/Paths.h"
#include "platform/SafeXml.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <stdexcept>
#include <tinyxml.h>

namespace {

constexpr float fullTurn = 6.2831855f;
constexpr std::uint32_t alphaMask = 0xFF000000;

std::uint32_t alphaOf(std::uint32_t argb)
{
    return argb >> 24;
}

// Alpha is the top byte of an ARGB colour; the 24 colour bits are kept, so withAlpha(0x00336699,
// 0x80) gives 0x80336699.
std::uint32_t withAlpha(std::uint32_t argb, std::uint32_t alpha)
{
    return (argb & ~alphaMask) | (alpha << 24);
}

// The editable pixels of a sprite's texture; null when it has none.
platform::Image* pixelsOf(const Sprite& sprite)
{
    platform::GpuTexture* texture = sprite.getD3DTexture();
    return texture ? &texture->pixels() : nullptr;
}

// Gives the texels of the first columns and rows the alpha that alphaAt(column, row) returns.
template <class Alpha>
void setAlphas(platform::Image& pixels, int columns, int rows, Alpha alphaAt)
{
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            pixels.setPixel(column, row, withAlpha(pixels.pixel(column, row), alphaAt(column, row)));
    }
}

void markChanged(const Sprite& sprite)
{
    sprite.getD3DTexture()->pixelsChanged();
}

// A decimal number from the leading digits of the text; 0 without digits.
int readNumber(const char* text)
{
    // errno is cleared so that ERANGE can only come from this call; text too large for int
    // saturates, so a long run of digits reads as INT_MAX.
    errno = 0;
    const long value = std::strtol(text, nullptr, 10);
    if (errno == ERANGE || value > INT_MAX)
        return value < 0 ? INT_MIN : INT_MAX;
    return static_cast<int>(std::max<long>(value, INT_MIN));
}

class SpriteFileReader {
public:
    explicit SpriteFileReader(const std::string& path)
        : path(path)
    {
    }

    // Every missing element, missing attribute or bad count ends the load with the same message
    // naming the file.
    [[noreturn]] void malformed() const
    {
        throw std::runtime_error("Unable to load sprite: " + path + ". Sprite file is probably malformed!");
    }

    const TiXmlElement& child(const TiXmlNode& parent, const std::string& name) const
    {
        const TiXmlElement* element = parent.FirstChildElement(name.c_str());
        if (!element)
            malformed();
        return *element;
    }

    const char* attribute(const TiXmlElement& element, const char* name) const
    {
        const char* value = element.Attribute(name);
        if (!value)
            malformed();
        return value;
    }

    // A count that must be at least one: nothing to play otherwise.
    int count(const TiXmlElement& element, const char* name) const
    {
        const int value = readNumber(attribute(element, name));
        if (value < 1)
            malformed();
        return value;
    }

private:
    const std::string& path;
};

}

Sprite::Sprite(const std::string& name, Display& display, const std::string& imageFile, bool highlight)
    : name(name.substr(0, maxNameLength))
    , texture(std::make_unique<Texture>())
    , display(&display)
{
    // The texture is shared under the uncut name and file joined by a hyphen, a prefix
    // showBlinkImage strips off again.
    texture->create(display, imageFile, name + "-" + imageFile, highlight);
    // Set once here: with no animation yet, the width is the whole texture scaled, and later
    // scaling does not move the centre.
    rotationCentreX = getWidth() / 2;
    rotationCentreY = static_cast<float>(getHeight() / 2);
}

Sprite::~Sprite()
{
    // The blink sprite was made by the engine, so it is removed through it; engine is set only
    // when a blink image was made.
    if (blinkImage && engine)
        engine->removeSprite(blinkImage);
    texture->release();
}

void Sprite::setScale(float scale)
{
    setScaleX(scale);
    setScaleY(scale);
}

bool Sprite::isHoverable() const
{
    return false;
}

// Corner offsets for perspective modes 0, 1 and 2, scaled by scaleY; other modes draw unskewed. In
// mode 2 at scaleY 1 the left corners shift by 2, the top right by -2 and the bottom right by -10.
float Sprite::skewTopLeft() const
{
    return perspective == 1 || perspective == 2 ? (2 - scaleY) * 2 : 0;
}

float Sprite::skewTopRight() const
{
    switch (perspective) {
    case 0:
        return 9 * scaleY;
    case 1:
        return 6 * scaleY;
    case 2:
        return -2 * scaleY;
    default:
        return 0;
    }
}

float Sprite::skewBottomLeft() const
{
    return perspective == 2 ? (2 - scaleY) * 2 : 0;
}

float Sprite::skewBottomRight() const
{
    switch (perspective) {
    case 0:
        return 2 * scaleY;
    case 1:
        return -5 * scaleY;
    case 2:
        return -10 * scaleY;
    default:
        return 0;
    }
}

void Sprite::setPosition(float x, float y)
{
    this->x = x;
    this->y = y;
}

void Sprite::setRotation(float radians)
{
    rotation = radians;
    // One turn is added or taken away: 7 radians becomes about 0.72, and a value of exactly one
    // turn stays as it is.
    if (rotation > fullTurn)
        rotation -= fullTurn;
    else if (rotation < -fullTurn)
        rotation += fullTurn;
}

void Sprite::setAlpha(float brightness)
{
    // Brightness 0 to 1 becomes alpha 0 to 255, truncated: 0.5 gives 127; the mask keeps only the
    // low byte.
    const auto alpha = static_cast<std::uint32_t>(static_cast<int>(brightness * 255));
    setColour(withAlpha(getColour(), alpha & 0xFF));
}

std::string Sprite::getTextureName() const
{
    return texture->getKey();
}

int Sprite::getTextureHeight() const
{
    return texture->getHeight();
}

platform::GpuTexture* Sprite::getD3DTexture() const
{
    return texture->getGpuTexture();
}

Animation* Sprite::currentAnimation() const
{
    // Animations added by addAnimation alone are not current until loadSpriteFile sets animating.
    return animating && !animations.empty() ? animations.front().get() : nullptr;
}

int Sprite::getFrameWidth() const
{
    const Animation* animation = currentAnimation();
    // An animation without frames has nothing to split the image into.
    if (!animation || animation->frameCount() == 0)
        return texture->getWidth();
    // Frames lie side by side: a 400-pixel texture with 4 frames gives frames 100 wide.
    return texture->getWidth() / animation->frameCount();
}

float Sprite::getWidth() const
{
    return static_cast<float>(getFrameWidth()) * scaleX;
}

int Sprite::getHeight() const
{
    return static_cast<int>(static_cast<float>(texture->getHeight()) * scaleY);
}

int Sprite::getFrame() const
{
    const Animation* animation = currentAnimation();
    return animation ? animation->currentFrame() : 0;
}

void Sprite::setFrame(int index)
{
    if (animations.empty())
        throw std::runtime_error("An invalid frame was specified.");
    animations.front()->setFrame(index);
}

bool Sprite::intersectsRect(float left, float top, float right, float bottom) const
{
    const float boxLeft = x;
    const float boxRight = x + getWidth();
    const float boxTop = y;
    const float boxBottom = y + static_cast<float>(getHeight());
    // Each test rejects only a rectangle lying wholly to one side of the box, so touching edges
    // count: a box from 0 to 10 meets a rectangle starting at 10.
    if (left > boxRight && right > boxRight && left > boxLeft && right > boxLeft)
        return false;
    if (left < boxLeft && right < boxLeft && left < boxRight && right < boxRight)
        return false;
    if (top > boxBottom && bottom > boxBottom && top > boxTop && bottom > boxTop)
        return false;
    if (top < boxTop && bottom < boxTop && top < boxBottom && bottom < boxBottom)
        return false;
    return true;
}

bool Sprite::overlaps(const Sprite* other) const
{
    if (!other)
        return false;
    return intersectsRect(other->x, other->y, other->x + other->getWidth(),
        other->y + static_cast<float>(other->getHeight()));
}

bool Sprite::intersectsRectOf(const platform::Rect& rectangle) const
{
    return intersectsRect(static_cast<float>(rectangle.left), static_cast<float>(rectangle.top),
        static_cast<float>(rectangle.right), static_cast<float>(rectangle.bottom));
}

void Sprite::changeImage(const std::string& file)
{
    if (file == texture->getKey())
        return;
    // Unlike the constructor, the new texture is keyed by the file alone, and it is created before
    // the old one is released.
    auto replacement = std::make_unique<Texture>();
    replacement->create(*display, file, file, false);
    texture->release();
    texture = std::move(replacement);
}

void Sprite::showBlinkImage(Engine& engine)
{
    if (!blinkImage) {
        // The share key loses this sprite's name prefix to give the image file: with name ship and
        // key ship-hull.png the blink sprite is blink_hull.png, loaded from hull.png.
        const std::string key = texture->getShareKey();
        const std::string prefix = name + "-";
        const std::string file = key.compare(0, prefix.size(), prefix) == 0 ? key.substr(prefix.size()) : key;
        this->engine = &engine;
        blinkImage = engine.addSprite("blink_" + file, file, false, false, true);
        blinkImage->setPosition(x, y);
        blinkImage->setZ(getZ() + 1);
    }
    blinkImage->show();
    // This sprite hides while its blink image shows; hideBlinkImage does not show it again.
    hide();
}

void Sprite::hideBlinkImage()
{
    if (blinkImage)
        blinkImage->hide();
}

int Sprite::draw(Display& display) const
{
    if (!visible)
        return resultOk;
    return texture->draw(display, x, y, scaleX, scaleY, colour, 0, skewTopLeft(), skewTopRight(), skewBottomLeft(),
        skewBottomRight());
}

void Sprite::clearAlpha()
{
    platform::Image* pixels = pixelsOf(*this);
    if (!pixels)
        return;
    setAlphas(*pixels, pixels->width(), pixels->height(), [](int, int) { return 0u; });
    markChanged(*this);
}

void Sprite::copyAlphaFrom(const Sprite& other)
{
    platform::Image* pixels = pixelsOf(*this);
    const platform::Image* source = pixelsOf(other);
    if (!pixels || !source)
        return;
    // Only the area both images have is copied; texels outside it keep their alpha.
    setAlphas(*pixels, std::min(pixels->width(), source->width()), std::min(pixels->height(), source->height()),
        [source](int column, int row) { return alphaOf(source->pixel(column, row)); });
    markChanged(*this);
}

// Writes the map's alpha into this texture shifted right by offset columns, ANDed with the second
// map's alpha when one is given; with fill, the columns left of offset take the second map's
// alpha, or full opacity without one.
void Sprite::applyAlphaMap(const Sprite& map, int offset, bool fill, const Sprite* secondMap)
{
    platform::Image* pixels = pixelsOf(*this);
    if (!pixels) {
        mainLog().write("Unable to lock rect for sourcemap");
        return;
    }
    const platform::Image* alphaMap = pixelsOf(map);
    const platform::Image* second = secondMap ? pixelsOf(*secondMap) : nullptr;
    if (!alphaMap || (secondMap && !second)) {
        mainLog().write("Unable to lock rect for alphamap");
        return;
    }
    // Only texels that every image taking part has are read or written.
    int rows = pixels->height();
    int columns = pixels->width();
    if (second) {
        rows = std::min(rows, second->height());
        columns = std::min(columns, second->width());
    }
    if (fill && offset > 0) {
        setAlphas(*pixels, std::min(offset, columns), rows,
            [second](int column, int row) { return second ? alphaOf(second->pixel(column, row)) : 0xFFu; });
    }
    const int mapRows = std::min({rows, map.getTextureHeight(), alphaMap->height()});
    const int mapColumns = std::min(map.getTexture().getWidth(), alphaMap->width());
    for (int row = 0; row < mapRows; ++row) {
        // Column 0 is never written from the map, and columns past this texture's width are
        // skipped, so an offset of -3 starts at map column 4.
        for (int j = 0; j < mapColumns && offset + j < columns && offset + j >= 1; ++j) {
            const int column = offset + j;
            std::uint32_t alpha = alphaOf(alphaMap->pixel(j, row));
            // A bitwise AND of two alpha bytes: 0xF0 with 0x3C gives 0x30.
            if (second)
                alpha &= alphaOf(second->pixel(column, row));
            pixels->setPixel(column, row, withAlpha(pixels->pixel(column, row), alpha));
        }
    }
    markChanged(*this);
}

int Sprite::updateAnimation()
{
    Animation* animation = currentAnimation();
    if (!visible || !animation || paused)
        return 0;
    // A frame of -1 hides the sprite when hideAtEnd is set; a hidden, paused or unanimated sprite
    // reports 0 without advancing.
    const int frame = animation->advance();
    if (hideAtEnd && frame == -1)
        visible = false;
    return frame;
}

Animation& Sprite::addAnimation(const std::string& file, bool repeat, int times)
{
    animations.push_back(std::make_unique<Animation>(file, repeat, times));
    return *animations.back();
}

void Sprite::loadSpriteFile(const std::string& path)
{
    animating = true;
    readSpriteFile(path);
}

void Sprite::readSpriteFile(const std::string& path)
{
    TiXmlDocument document;
    if (!platform::loadXmlFile(document, platform::resolvePath(path)))
        throw std::runtime_error("Unable to open sprite: " + path + "!");
    const SpriteFileReader reader(path);
    const TiXmlElement& sprite = reader.child(document, "sprite");
    // Children are named by number: animations 2 needs animation1 and animation2, each with frame1
    // to frameN for its frames count, each carrying steps.
    const int animationCount = reader.count(sprite, "animations");
    for (int a = 1; a <= animationCount; ++a) {
        const TiXmlElement& element = reader.child(sprite, "animation" + std::to_string(a));
        const std::string file = reader.attribute(element, "file");
        const bool repeat = std::string(reader.attribute(element, "repeat")) == "true";
        const char* times = element.Attribute("times");
        const int frameCount = reader.count(element, "frames");
        auto animation = std::make_unique<Animation>(file, repeat, times ? readNumber(times) : 0);
        for (int f = 1; f <= frameCount; ++f) {
            const TiXmlElement& frame = reader.child(element, "frame" + std::to_string(f));
            animation->addFrame(readNumber(reader.attribute(frame, "steps")));
        }
        // An animation is appended only after all its frames are read, so a malformed frame throws
        // before it is added, while earlier ones stay in the list.
        animations.push_back(std::move(animation));
    }
}
