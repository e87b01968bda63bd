#pragma once

#include "engine/Animation.h"
#include "engine/Renderable.h"
#include "engine/Texture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Display;
class Engine;

// One textured quad on the screen: a shared texture with position, scale,
// rotation, colour and visibility. Animations from a sprite file split the
// texture into equal-width frames; the sprite plays the first of them.
class Sprite : public Renderable {
public:
    // The texture is shared under the key name + "-" + imageFile. Throws
    // std::runtime_error "Cannot create texture: ..." when the image cannot
    // be loaded.
    Sprite(const std::string& name, Display& display, const std::string& imageFile, bool highlight);
    ~Sprite() override;

    float getScaleX() const override { return scaleX; }
    float getScaleY() const override { return scaleY; }
    void setScaleX(float scale) override { scaleX = scale; }
    void setScaleY(float scale) override { scaleY = scale; }
    void setScale(float scale);
    bool isVisible() const override { return visible; }
    virtual bool isHoverable() const;
    // How far each corner of the quad path moves down, by perspective style.
    virtual float skewTopLeft() const;
    virtual float skewTopRight() const;
    virtual float skewBottomLeft() const;
    virtual float skewBottomRight() const;

    float getX() const override { return x; }
    float getY() const override { return y; }
    void setPosition(float x, float y) override;
    std::uint32_t getColour() const override { return colour; }
    void setColour(std::uint32_t argb) override { colour = argb; }

    void setVisible(bool visible) { this->visible = visible; }
    void show() { visible = true; }
    void hide() { visible = false; }

    // Above 2π the angle is reduced by 2π once, below -2π raised once.
    void setRotation(float radians);
    float getRotation() const { return rotation; }
    float getRotationCentreX() const { return rotationCentreX; }
    float getRotationCentreY() const { return rotationCentreY; }
    // Brightness 0 to 1 becomes the colour's alpha; the rest is kept.
    void setAlpha(float brightness);

    void setAnimating(bool animating) { this->animating = animating; }
    bool isAnimating() const { return animating; }
    void pauseAnimation() { paused = true; }
    void resumeAnimation() { paused = false; }
    void setHideAtEnd(bool hide) { hideAtEnd = hide; }

    const std::string& getName() const { return name; }
    // The file name the texture was loaded from (lower case).
    std::string getTextureName() const;
    int getTextureHeight() const;
    platform::GpuTexture* getD3DTexture() const;
    const Texture& getTexture() const { return *texture; }

    // One frame of the animation shown; the whole image when there is none
    // or it has no frames.
    int getFrameWidth() const;
    float getWidth() const;
    int getHeight() const;
    int getFrame() const;
    // Throws std::runtime_error "An invalid frame was specified.".
    void setFrame(int index);

    // Touching edges count as a hit.
    bool intersectsRect(float left, float top, float right, float bottom) const;
    bool overlaps(const Sprite* other) const;
    bool intersectsRectOf(const platform::Rect& rectangle) const;

    // Loads another image (shared under the file name itself) when the file
    // differs from the current one.
    void changeImage(const std::string& file);
    // Shows a brightened copy at the same place, one z above, and hides this
    // sprite; the copy is made through the engine on first use.
    void showBlinkImage(Engine& engine);
    void hideBlinkImage();
    Sprite* getBlinkImage() const { return blinkImage; }

    // The quad path, used for sprites with the quad-drawing flag.
    int draw(Display& display) const;
    void setQuadDrawing(bool quad) { quadDrawing = quad; }
    bool isQuadDrawing() const { return quadDrawing; }
    void setPerspective(int style) { perspective = style; }
    // The renderer crops the frame's width to this fraction.
    void setVisibleWidthFraction(float fraction) { visibleWidthFraction = fraction; }
    float getVisibleWidthFraction() const { return visibleWidthFraction; }

    // Alpha-channel edits on the (shared) texture. Sizes may differ: only
    // texels both images have are read or written.
    void clearAlpha();
    void copyAlphaFrom(const Sprite& other);
    // Wipes the map's alpha in from column offset; with fill, the columns
    // left of it become opaque (or take the second map's alpha).
    void applyAlphaMap(const Sprite& map, int offset, bool fill, const Sprite* secondMap = nullptr);

    // One animation tick: the frame shown, -1 at a wrap, 0 when nothing ran.
    int updateAnimation();
    // The new animation, for its frames to be added.
    Animation& addAnimation(const std::string& file, bool repeat, int times);
    int getAnimationCount() const { return static_cast<int>(animations.size()); }
    const Animation& getAnimation(int index) const { return *animations.at(index); }
    // Throws std::runtime_error "Unable to open sprite: <path>!" or
    // "Unable to load sprite: <path>. Sprite file is probably malformed!";
    // the animations read before a failure stay.
    void loadSpriteFile(const std::string& path);

private:
    static constexpr std::size_t maxNameLength = 199;

    Animation* currentAnimation() const;
    void readSpriteFile(const std::string& path);

    float x = 0;
    float y = 0;
    float scaleX = 1;
    float scaleY = 1;
    float rotation = 0;
    float rotationCentreX = 0;
    float rotationCentreY = 0;
    std::string name;
    std::unique_ptr<Texture> texture;
    Display* display;
    bool visible = true;
    std::vector<std::unique_ptr<Animation>> animations;
    bool animating = false;
    bool paused = false;
    bool hideAtEnd = false;
    std::uint32_t colour = 0xFFFFFFFF;
    Sprite* blinkImage = nullptr;
    Engine* engine = nullptr;
    bool quadDrawing = false;
    int perspective = 0;
    float visibleWidthFraction = 1;
};
