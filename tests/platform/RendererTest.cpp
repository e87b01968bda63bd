/*
 * Exercises the software renderer on a real window under a manual clock: clears, textured image
 * draws with source rectangles, scale, mirroring, rotation and tint, raw geometry, texture
 * uploads, device states driven by injected window events, and letterboxing. RendererTest opens a
 * fresh window and renderer for each test, always with a 32 by 32 logical size cleared to white,
 * and reads results back with readPixels. FrameSkipTest turns drawOnlyWhenRead off so frames are
 * drawn at their present, then checks that unchanged frames are skipped and that mending only the
 * changed areas gives the same pixels as a full redraw. DrawnWhenReadTest turns the tests' mode
 * back on and checks that a frame drawn late still looks as it did at its present.
 */
#include "platform/Clock.h"
#include "platform/EventInjector.h"
#include "platform/EventPump.h"
#include "platform/Renderer.h"
#include "platform/Window.h"
#include "support/ChangingFrames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Colours are packed with alpha in the top byte: the draws below with a top byte of zero leave the
// background untouched.
constexpr std::uint32_t white = 0xFFFFFFFF;
constexpr std::uint32_t red = 0xFFFF0000;
constexpr std::uint32_t blue = 0xFF0000FF;
constexpr std::uint32_t green = 0xFF00FF00;
// A quarter turn in radians, about pi over two.
constexpr float quarterTurn = 1.57079633f;

// An image with a left half of one colour and a right half of another.
platform::Image halves(int width, int height, std::uint32_t left, std::uint32_t right)
{
    // Columns below width / 2 take the left colour; for width 8 that is x 0 to 3, and an odd width
    // gives the middle column to the right.
    platform::Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, x < width / 2 ? left : right);
    }
    return image;
}

// Injected window and device events only take effect once polled, so each test drains the pump
// before checking state.
void drainMessages()
{
    platform::Message message;
    while (platform::EventPump::poll(message)) {
    }
}

class RendererTest : public ::testing::Test {
protected:
    static constexpr int size = 32;

    void SetUp() override
    {
        // A manual clock starting at 0 makes measured times exact, and sleeps move it forward
        // without waiting.
        platform::Clock::useManual(0);
        // Drops events left over from an earlier test so they cannot reach this test's window.
        platform::EventInjector::discardAll();
        open(false);
    }

    // Puts the real clock back so later suites do not run on manual time.
    void TearDown() override { platform::Clock::useSystem(); }

    // ASSERT_TRUE here only returns from open itself, so callers that must stop on a failure wrap
    // it in ASSERT_NO_FATAL_FAILURE.
    void open(bool fullScreen, int width = size, int height = size)
    {
        // The renderer was created on the window, so it is dropped before the window is.
        renderer.reset();
        window.reset();
        std::string error;
        window = platform::Window::create("Vintra", width, height, fullScreen, error);
        ASSERT_TRUE(window) << error;
        renderer = platform::Renderer::create(*window, platform::Renderer::Kind::Software, error);
        ASSERT_TRUE(renderer) << error;
        // The logical size stays 32 by 32 whatever the window size, so larger windows show it
        // scaled between bars.
        renderer->setLogicalSize(size, size);
        renderer->clear(white);
    }

    // Each call reads a whole frame; coordinates are in that frame's pixels.
    std::uint32_t pixelAt(int x, int y) const { return renderer->readPixels().pixel(x, y); }

    // Stops at the first differing pixel and reports its coordinates along with the caller's
    // label.
    static void expectSame(const platform::Image& actual, const platform::Image& expected, const std::string& what)
    {
        ASSERT_EQ(actual.width(), expected.width()) << what;
        ASSERT_EQ(actual.height(), expected.height()) << what;
        for (int y = 0; y < expected.height(); ++y) {
            for (int x = 0; x < expected.width(); ++x)
                ASSERT_EQ(actual.pixel(x, y), expected.pixel(x, y)) << what << " at " << x << "," << y;
        }
    }

    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::Renderer> renderer;
};

TEST_F(RendererTest, ClearsToTheColour)
{
    renderer->clear(0xFF336699);
    const platform::Image frame = renderer->readPixels();
    ASSERT_EQ(frame.width(), size);
    ASSERT_EQ(frame.height(), size);
    EXPECT_EQ(frame.pixel(0, 0), 0xFF336699u);
    EXPECT_EQ(frame.pixel(size - 1, size - 1), 0xFF336699u);
}

TEST_F(RendererTest, DrawsTheSourceRectangleScaledAndMoved)
{
    platform::GpuTexture texture(halves(8, 8, red, blue));
    platform::ImageDrawing drawing;
    // The source runs from x 4 to 8 and y 0 to 8, the blue right half: 4 by 8 texels that scale 2
    // turns into 8 by 16 pixels at (10, 4), so x 10 to 17 and y 4 to 19 are blue and the pixels
    // just outside are white.
    drawing.source = {4, 0, 8, 8};
    drawing.scaleX = 2;
    drawing.scaleY = 2;
    drawing.x = 10;
    drawing.y = 4;
    ASSERT_TRUE(renderer->drawImage(texture, drawing));
    EXPECT_EQ(pixelAt(10, 4), blue);
    EXPECT_EQ(pixelAt(17, 19), blue);
    EXPECT_EQ(pixelAt(18, 10), white);
    EXPECT_EQ(pixelAt(9, 10), white);
    EXPECT_EQ(pixelAt(12, 20), white);
}

TEST_F(RendererTest, NegativeScaleMirrors)
{
    platform::GpuTexture texture(halves(8, 8, red, blue));
    platform::ImageDrawing drawing;
    drawing.source = {0, 0, 8, 8};
    // At scale -1 the 8-texel image reaches left from x 8, so texel 0 (red) lands on x 7 and texel
    // 7 (blue) on x 0.
    drawing.scaleX = -1;
    drawing.x = 8;
    ASSERT_TRUE(renderer->drawImage(texture, drawing));
    EXPECT_EQ(pixelAt(1, 4), blue);
    EXPECT_EQ(pixelAt(6, 4), red);

    // A zero or negative scale on the other axis must not abort; what it draws is not checked.
    drawing.scaleX = 0;
    drawing.scaleY = -3;
    EXPECT_NO_FATAL_FAILURE(renderer->drawImage(texture, drawing));
}

TEST_F(RendererTest, RotatesClockwiseAboutTheCentre)
{
    // Top half red, bottom half blue; a quarter turn puts the top on the right.
    platform::Image image(8, 8, blue);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x)
            image.setPixel(x, y, red);
    }
    platform::GpuTexture texture(std::move(image));
    platform::ImageDrawing drawing;
    drawing.source = {0, 0, 8, 8};
    drawing.scaleX = 2;
    drawing.scaleY = 2;
    // The checks place the 16 by 16 square at 8 to 24 on both axes with the turn about its middle,
    // (16, 16): red ends up on x 16 to 23, blue on 8 to 15, and y 6 lies above the square.
    drawing.centreX = 8;
    drawing.centreY = 8;
    drawing.rotation = quarterTurn;
    drawing.x = 8;
    drawing.y = 8;
    ASSERT_TRUE(renderer->drawImage(texture, drawing));
    EXPECT_EQ(pixelAt(21, 16), red);
    EXPECT_EQ(pixelAt(10, 16), blue);
    EXPECT_EQ(pixelAt(16, 6), white);
}

TEST_F(RendererTest, EachDrawSetsItsOwnColourOnASharedTexture)
{
    platform::GpuTexture texture(platform::Image(4, 4, white));
    platform::ImageDrawing drawing;
    drawing.source = {0, 0, 4, 4};
    // Nearest sampling keeps each 4 by 4 copy sharp, so its pixels hold exactly the tinted colour.
    drawing.sampling = platform::Sampling::Nearest;
    drawing.colour = green;
    ASSERT_TRUE(renderer->drawImage(texture, drawing));
    drawing.x = 8;
    // An all-ones tint leaves the white texels as they are.
    drawing.colour = 0xFFFFFFFF;
    ASSERT_TRUE(renderer->drawImage(texture, drawing));
    drawing.x = 16;
    drawing.colour = 0x00FFFFFF;
    ASSERT_TRUE(renderer->drawImage(texture, drawing));
    drawing.x = 24;
    // A black tint with an alpha byte of 0x80 over the white background is expected to leave a low
    // byte near 0x7F, within 2.
    drawing.colour = 0x80000000;
    ASSERT_TRUE(renderer->drawImage(texture, drawing));

    EXPECT_EQ(pixelAt(1, 1), green);
    EXPECT_EQ(pixelAt(9, 1), white);
    EXPECT_EQ(pixelAt(17, 1), white) << "fully transparent";
    const std::uint32_t halfGrey = pixelAt(25, 1);
    EXPECT_NEAR(static_cast<int>(halfGrey & 0xFF), 0x7F, 2) << std::hex << halfGrey;
}

TEST_F(RendererTest, TransparentTexelsLeaveTheBackground)
{
    // The left half's texels have alpha zero, so only the red right half shows over the white
    // clear.
    platform::GpuTexture texture(halves(8, 8, 0x00000000, red));
    platform::ImageDrawing drawing;
    drawing.source = {0, 0, 8, 8};
    ASSERT_TRUE(renderer->drawImage(texture, drawing));
    EXPECT_EQ(pixelAt(1, 1), white);
    EXPECT_EQ(pixelAt(6, 1), red);
}

TEST_F(RendererTest, GeometryWithAndWithoutTexture)
{
    // Each vertex gives position, colour, then texture coordinates; the indices 0 1 2 and 0 2 3
    // split the square into two triangles, and a null texture draws the vertex colour alone.
    const std::vector<platform::Vertex> square{
        {0, 0, green, 0, 0}, {8, 0, green, 1, 0}, {8, 8, green, 1, 1}, {0, 8, green, 0, 1}};
    ASSERT_TRUE(renderer->drawGeometry(nullptr, square, {0, 1, 2, 0, 2, 3}, platform::Sampling::Nearest));
    EXPECT_EQ(pixelAt(4, 4), green);

    platform::GpuTexture texture(platform::Image(2, 2, blue));
    std::vector<platform::Vertex> triangles;
    // The same two triangles written out as six vertices with no indices, moved 16 to the right
    // and tinted white so the blue texture shows unchanged.
    for (const auto& corner : {square[0], square[1], square[2], square[0], square[2], square[3]}) {
        platform::Vertex moved = corner;
        moved.x += 16;
        moved.colour = white;
        triangles.push_back(moved);
    }
    ASSERT_TRUE(renderer->drawGeometry(&texture, triangles, {}, platform::Sampling::Nearest));
    EXPECT_EQ(pixelAt(20, 4), blue);

    // Index 7 is past the four vertices, so the call is refused.
    EXPECT_FALSE(renderer->drawGeometry(&texture, square, {0, 1, 7}, platform::Sampling::Nearest));
}

TEST_F(RendererTest, EditedPixelsAreUploadedAgain)
{
    platform::GpuTexture texture(platform::Image(4, 4, red));
    platform::ImageDrawing drawing;
    drawing.source = {0, 0, 4, 4};
    ASSERT_TRUE(renderer->drawImage(texture, drawing));
    EXPECT_EQ(pixelAt(1, 1), red);

    // Editing the kept image alone does not reach the renderer; only pixelsChanged marks it for
    // upload.
    texture.pixels().setPixel(1, 1, blue);
    ASSERT_TRUE(renderer->drawImage(texture, drawing));
    EXPECT_EQ(pixelAt(1, 1), red) << "unchanged until told";

    texture.pixelsChanged();
    ASSERT_TRUE(renderer->drawImage(texture, drawing));
    EXPECT_EQ(pixelAt(1, 1), blue);
}

TEST_F(RendererTest, ADeviceResetUploadsEveryTextureAgain)
{
    platform::GpuTexture texture(platform::Image(4, 4, red));
    platform::ImageDrawing drawing;
    drawing.source = {0, 0, 4, 4};
    ASSERT_TRUE(renderer->drawImage(texture, drawing));
    texture.pixels().setPixel(1, 1, blue);

    // Once the reset event is delivered the texture is uploaded from its current pixels, so the
    // edit shows without pixelsChanged.
    platform::EventInjector::renderDeviceReset();
    drainMessages();
    ASSERT_TRUE(renderer->drawImage(texture, drawing));
    EXPECT_EQ(pixelAt(1, 1), blue);
}

TEST_F(RendererTest, ATextureFollowsToANewRenderer)
{
    platform::GpuTexture texture(platform::Image(4, 4, red));
    platform::ImageDrawing drawing;
    drawing.source = {0, 0, 4, 4};
    ASSERT_TRUE(renderer->drawImage(texture, drawing));

    // open replaces the renderer; the texture drawn on the old one must still draw its pixels on
    // the new.
    open(false);
    ASSERT_TRUE(renderer->drawImage(texture, drawing));
    EXPECT_EQ(pixelAt(1, 1), red);
}

TEST_F(RendererTest, AFullScreenWindowInTheBackgroundLosesTheDevice)
{
    open(true);
    EXPECT_EQ(renderer->state(), platform::DeviceState::Ready);

    // Only a full-screen window loses the device when focus goes; regaining focus while minimised
    // keeps it lost.
    platform::EventInjector::windowFocus(*window, false);
    drainMessages();
    EXPECT_EQ(renderer->state(), platform::DeviceState::Lost);

    platform::EventInjector::windowFocus(*window, true);
    platform::EventInjector::windowMinimised(*window, true);
    drainMessages();
    EXPECT_EQ(renderer->state(), platform::DeviceState::Lost);

    platform::EventInjector::windowMinimised(*window, false);
    drainMessages();
    // Restoring the window moves the state to NeedsReset, which reading the state again does not
    // clear; only reset() returns it to Ready.
    EXPECT_EQ(renderer->state(), platform::DeviceState::NeedsReset);
    EXPECT_EQ(renderer->state(), platform::DeviceState::NeedsReset) << "until reset";
    renderer->reset();
    EXPECT_EQ(renderer->state(), platform::DeviceState::Ready);
}

TEST_F(RendererTest, AWindowInTheBackgroundKeepsTheDevice)
{
    // In a window, focus and minimise change the window's flags but not the device.
    platform::EventInjector::windowFocus(*window, false);
    platform::EventInjector::windowMinimised(*window, true);
    drainMessages();
    EXPECT_FALSE(window->hasFocus());
    EXPECT_TRUE(window->isMinimised());
    EXPECT_EQ(renderer->state(), platform::DeviceState::Ready);
}

TEST_F(RendererTest, LetterboxBarsAreBlackAndTheGameAreaIsClearedToItsColour)
{
    // 64 x 32 shows the 32 x 32 logical screen as a 32-pixel square between
    // two 16-pixel bars.
    open(false, 64, 32);
    renderer->clear(white);
    const platform::Image frame = renderer->readPixels();
    ASSERT_EQ(frame.width(), 64);
    // With a 64 by 32 window the bars cover x 0 to 15 and 48 to 63 and the game area x 16 to 47.
    for (const int x : {0, 15, 48, 63})
        EXPECT_EQ(frame.pixel(x, 16), 0xFF000000u) << "bar at x " << x;
    for (const int x : {16, 32, 47})
        EXPECT_EQ(frame.pixel(x, 16), white) << "game area at x " << x;
}

// A still picture is drawn and presented once; a frame that differs in any
// draw, or follows a redraw request, is presented again. Frames are drawn
// at their present, as in the game (the tests' main has them drawn when
// read).
class FrameSkipTest : public RendererTest {
protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        // Frames are drawn at present here, as the game does; TearDown puts back the mode the
        // tests' main uses.
        platform::Renderer::drawOnlyWhenRead(false);
        // The red 4 by 4 texture at (4, 4) covers logical pixels 4 to 7 on both axes.
        drawing.source = {0, 0, 4, 4};
        drawing.x = 4;
        drawing.y = 4;
    }

    void TearDown() override
    {
        platform::Renderer::drawOnlyWhenRead(true);
        RendererTest::TearDown();
    }

    // One frame: the clear, the texture drawn as it is set up now, the present.
    bool presentFrame()
    {
        renderer->clear(white);
        EXPECT_TRUE(renderer->drawImage(texture, drawing));
        renderer->present();
        // presentedLastFrame is false when the frame matched the one already on screen and was
        // skipped.
        return renderer->presentedLastFrame();
    }

    // The event must force exactly one presentation of an unchanged frame, after which identical
    // frames are skipped again.
    void drainAndExpectRedraw(const char* what)
    {
        drainMessages();
        EXPECT_TRUE(presentFrame()) << what;
        EXPECT_FALSE(presentFrame()) << "then still again after " << what;
    }

    platform::GpuTexture texture{platform::Image(4, 4, red)};
    platform::ImageDrawing drawing;
};

TEST_F(FrameSkipTest, AnUnchangedFrameIsNotPresentedAgain)
{
    // The first frame has nothing to match, so it is always presented.
    EXPECT_TRUE(presentFrame()) << "the first frame";
    EXPECT_FALSE(presentFrame());
    EXPECT_FALSE(presentFrame());
}

TEST_F(FrameSkipTest, AnyChangeOfTheDrawsIsPresented)
{
    ASSERT_TRUE(presentFrame());
    drawing.x = 5;
    EXPECT_TRUE(presentFrame()) << "moved";
    drawing.colour = 0x80FFFFFF;
    EXPECT_TRUE(presentFrame()) << "faded";
    drawing.source = {0, 0, 2, 4};
    EXPECT_TRUE(presentFrame()) << "source rectangle";
    texture.pixels().setPixel(0, 0, blue);
    texture.pixelsChanged();
    EXPECT_TRUE(presentFrame()) << "pixels edited";
    EXPECT_FALSE(presentFrame());

    // Same pixels but a different texture object still counts as a change.
    platform::GpuTexture lookalike{platform::Image(4, 4, red)};
    renderer->clear(white);
    ASSERT_TRUE(renderer->drawImage(lookalike, drawing));
    renderer->present();
    EXPECT_TRUE(renderer->presentedLastFrame()) << "another texture";

    renderer->clear(blue);
    ASSERT_TRUE(renderer->drawImage(lookalike, drawing));
    renderer->present();
    EXPECT_TRUE(renderer->presentedLastFrame()) << "another clear colour";

    // The same corners, other triangles over them, after a draw before them.
    const std::vector<platform::Vertex> square{{0, 0, red}, {8, 0, red}, {8, 8, red}, {0, 8, red}};
    const auto drawSquare = [&](const std::vector<int>& triangles) {
        renderer->clear(blue);
        ASSERT_TRUE(renderer->drawImage(lookalike, drawing));
        ASSERT_TRUE(renderer->drawGeometry(nullptr, square, triangles, platform::Sampling::Nearest));
        renderer->present();
    };
    drawSquare({0, 1, 2});
    EXPECT_TRUE(renderer->presentedLastFrame()) << "geometry added";
    drawSquare({0, 1, 2});
    EXPECT_FALSE(renderer->presentedLastFrame()) << "the same geometry";
    // Indices 0 1 2 cover the upper right half of the square and 0 2 3 the lower left; (1, 6) lies
    // only in the new triangle and (6, 1) only in the old, so the old area must be redrawn from
    // the blue clear.
    drawSquare({0, 2, 3});
    EXPECT_TRUE(renderer->presentedLastFrame()) << "other triangles over the same corners";
    EXPECT_EQ(pixelAt(1, 6), red) << "the new triangle drawn";
    EXPECT_EQ(pixelAt(6, 1), blue) << "the old one gone";
}

TEST_F(FrameSkipTest, GeometryOfAlphaZeroIsNoDraw)
{
    // A zero-alpha tint makes the image draw nothing, so the frame equals a plain clear and moving
    // it is no change.
    drawing.colour = 0x00FFFFFF;
    ASSERT_TRUE(presentFrame());
    EXPECT_EQ(pixelAt(5, 5), white) << "nothing drawn";
    drawing.x = 9;
    EXPECT_FALSE(presentFrame()) << "moving it changes nothing on the screen";
    // The skipping does not bypass validation: index 1 is past the single vertex and the call
    // still fails.
    EXPECT_FALSE(renderer->drawGeometry(nullptr, {platform::Vertex{0, 0, 0}}, {0, 0, 1}, platform::Sampling::Nearest))
        << "a bad index is still refused";

    renderer->clear(white);
    // Only one opaque corner is enough for the triangle to count as drawn and make the frame
    // differ.
    const std::vector<platform::Vertex> halfFaded{
        {0, 0, 0x00FF0000}, {8, 0, 0x00FF0000}, {0, 8, 0xFFFF0000}};
    ASSERT_TRUE(renderer->drawGeometry(nullptr, halfFaded, {}, platform::Sampling::Nearest));
    renderer->present();
    EXPECT_TRUE(renderer->presentedLastFrame()) << "one corner with alpha is drawn";
}

TEST_F(FrameSkipTest, DrawingIsTimedApartFromThePresent)
{
    // A texture whose pixels take 8 ms to read again from its "file", which
    // happens while the pending frame is drawn after every texture was lost.
    constexpr std::uint64_t readingUs = 8000;
    // The second argument reloads the pixels; its sleep advances the manual clock by 8 ms, giving
    // the drawing time an exact value.
    platform::GpuTexture slow(platform::Image(4, 4, red), [] {
        platform::Clock::sleepMicroseconds(readingUs);
        return std::optional<platform::Image>(platform::Image(4, 4, red));
    });
    renderer->clear(white);
    ASSERT_TRUE(renderer->drawImage(slow, drawing));
    renderer->present();

    renderer->clear(white);
    drawing.x = 5;
    ASSERT_TRUE(renderer->drawImage(slow, drawing));
    // Invalidating after the draw is queued makes the reload happen while the pending frame is
    // drawn at the present.
    platform::GpuTexture::invalidateAll();
    renderer->present();
    ASSERT_TRUE(renderer->presentedLastFrame());
    EXPECT_EQ(renderer->lastFrameTimes().drawingMicroseconds, readingUs);
    EXPECT_EQ(renderer->lastFrameTimes().presentMicroseconds, 0u) << "the drawing is no wait for the screen";

    // Same position as the frame just shown, so the frame is skipped and no drawing time is
    // counted.
    renderer->clear(white);
    ASSERT_TRUE(renderer->drawImage(slow, drawing));
    renderer->present();
    EXPECT_EQ(renderer->lastFrameTimes().drawingMicroseconds, 0u) << "a frame on the screen already";
}

// Each frame drawn over the one before (only where they differ) shows the
// same pixels as the frame drawn anew, wherever the changed areas cut the
// pictures: stretched ones too, and one of a single colour; in a window of
// the logical size and in windows that show it scaled, between bars.
TEST_F(FrameSkipTest, FramesMendedWhereTheyChangedEqualFramesDrawnAnew)
{
    // The first size shows the logical screen unscaled; the others scale it, with bars where the
    // aspect differs.
    const platform::Size windows[]{{size, size}, {48, 48}, {64, 40}, {40, 56}, {36, 32}};
    for (const platform::Size& windowSize : windows) {
        SCOPED_TRACE(std::to_string(windowSize.width) + "x" + std::to_string(windowSize.height));
        ASSERT_NO_FATAL_FAILURE(open(false, windowSize.width, windowSize.height));
        for (const ChangingFrames::Placement& placement : ChangingFrames::placements()) {
            SCOPED_TRACE(placement.what);
            ChangingFrames scene(size, placement);
            for (const ChangingFrames::Step& step : scene.steps()) {
                // Each step changes the scene, draws it over the previous frame and reads the
                // mended result before presenting; redrawAll then forces the same scene to be
                // drawn whole for comparison.
                step.change();
                ASSERT_TRUE(scene.draw(*renderer)) << step.what;
                const platform::Image mended = renderer->readPixels();
                renderer->present();
                platform::Renderer::redrawAll();
                ASSERT_TRUE(scene.draw(*renderer)) << step.what;
                ASSERT_NO_FATAL_FAILURE(expectSame(mended, renderer->readPixels(), step.what));
                renderer->present();
            }
        }
    }
}

// An opaque picture hides what lies under it only where it covers whole
// pixels: a picture moving across its edges is mended as drawn anew.
TEST_F(FrameSkipTest, AnOpaqueBackdropHidesOnlyThePixelsItCovers)
{
    struct Backdrop {
        const char* what;
        float x;
        float y;
        std::uint32_t colour;
        float rotation;
    };
    // Cases: the backdrop stretched over the whole frame, placed whole-pixel, placed between
    // pixels, faded just below opaque, and slightly turned.
    const Backdrop backdrops[]{
        {"over the whole frame", 0, 0, white, 0},
        {"in the middle", 6, 5, white, 0},
        {"between pixels", 6.5f, 5.25f, white, 0},
        {"faded", 6, 5, 0xFEFFFFFF, 0},
        {"turned", 6, 5, white, 0.1f},
    };
    platform::GpuTexture backdropTexture(halves(20, 20, green, blue));
    // The sprite's left half is half transparent, so whatever lies under it shows through and must
    // be right.
    platform::GpuTexture spriteTexture(halves(4, 4, 0x80FF0000, red));
    for (const Backdrop& backdrop : backdrops) {
        SCOPED_TRACE(backdrop.what);
        platform::ImageDrawing under;
        under.source = {0, 0, 20, 20};
        under.x = backdrop.x;
        under.y = backdrop.y;
        under.colour = backdrop.colour;
        under.rotation = backdrop.rotation;
        // Only the first case is stretched, by 32 / 20 = 1.6, so the 20 by 20 backdrop fills the
        // 32 by 32 frame.
        if (backdrop.x == 0)
            under.scaleX = under.scaleY = size / 20.0f;
        platform::ImageDrawing sprite;
        sprite.source = {0, 0, 4, 4};
        // The 4-pixel sprite at x = step, y = step - 1 moves from outside the placed backdrop (6
        // to 26 across) over its left edge, into it, and over its right edge; at 24 it spans 24 to
        // 27, across the edge at 26.
        for (const float step : {2.0f, 5.0f, 6.0f, 9.0f, 24.0f, 25.0f, 27.0f}) {
            sprite.x = step;
            sprite.y = step - 1;
            const auto draw = [&] {
                // The clear colour differs from every backdrop and sprite colour, so pixels left
                // uncovered show up.
                renderer->clear(0xFF336699);
                ASSERT_TRUE(renderer->drawImage(backdropTexture, under));
                ASSERT_TRUE(renderer->drawImage(spriteTexture, sprite));
            };
            ASSERT_NO_FATAL_FAILURE(draw());
            const platform::Image mended = renderer->readPixels();
            renderer->present();
            platform::Renderer::redrawAll();
            ASSERT_NO_FATAL_FAILURE(draw());
            ASSERT_NO_FATAL_FAILURE(expectSame(mended, renderer->readPixels(), "sprite at " + std::to_string(step)));
            renderer->present();
        }
    }
}

// Textures follow the frame to where it is kept when the window changes
// between its logical size and a scaled size.
TEST_F(FrameSkipTest, AWindowThatBecomesScaledAndUnscaledKeepsShowingItsFrame)
{
    ASSERT_TRUE(presentFrame());
    for (const bool fullScreen : {true, false, true}) {
        // Each switch between full screen and a window asks for a redraw, so the unchanged frame
        // must be presented again.
        window->setFullScreen(fullScreen, size, size);
        drainMessages();
        EXPECT_TRUE(presentFrame()) << "redrawn after the change";
        const platform::Image frame = renderer->readPixels();
        // The red square from 4 to 8 of the logical 32, wherever it lands.
        const int scale = frame.height() / size;
        const int left = (frame.width() - size * scale) / 2;
        // Logical (6, 6) is inside the red square at 4 to 7 and (20, 20) is on the white clear.
        EXPECT_EQ(frame.pixel(left + 6 * scale, 6 * scale), red) << "full screen " << fullScreen;
        EXPECT_EQ(frame.pixel(left + 20 * scale, 20 * scale), white) << "full screen " << fullScreen;
        if (left > 0) {
            EXPECT_EQ(frame.pixel(left / 2, 6 * scale), 0xFF000000u) << "the bar";
        }
    }
}

TEST_F(FrameSkipTest, WindowAndDeviceEventsAskForARedraw)
{
    ASSERT_TRUE(presentFrame());
    ASSERT_FALSE(presentFrame());

    // Expose, minimise and restore, and a device reset each force one presentation of the same
    // frame.
    platform::EventInjector::windowExposed(*window);
    drainAndExpectRedraw("an expose");
    platform::EventInjector::windowMinimised(*window, true);
    platform::EventInjector::windowMinimised(*window, false);
    drainAndExpectRedraw("a restore");
    platform::EventInjector::renderDeviceReset();
    drainAndExpectRedraw("a device reset");
    // A renderer reset also forces the next frame to be presented.
    renderer->reset();
    EXPECT_TRUE(presentFrame()) << "a renderer reset";

    // A windowed renderer keeps its device on focus loss, so nothing forces a redraw.
    platform::EventInjector::windowFocus(*window, false);
    drainMessages();
    EXPECT_FALSE(presentFrame()) << "focus alone changes nothing on the screen";
}

TEST_F(FrameSkipTest, ReadingPixelsDrawsWhatIsPending)
{
    ASSERT_TRUE(presentFrame());
    ASSERT_FALSE(presentFrame());
    EXPECT_EQ(pixelAt(5, 5), red) << "the skipped frame";

    // Reading draws the commands queued so far even before a present: the clear shows at once and
    // the red draw only after it is queued.
    renderer->clear(blue);
    EXPECT_EQ(pixelAt(1, 1), blue) << "a frame not yet presented";
    EXPECT_EQ(pixelAt(5, 5), blue);
    ASSERT_TRUE(renderer->drawImage(texture, drawing));
    EXPECT_EQ(pixelAt(5, 5), red);
    EXPECT_EQ(pixelAt(1, 1), blue);
}

// The tests' own mode: presented frames are drawn when their pixels are
// read.
class DrawnWhenReadTest : public FrameSkipTest {
protected:
    void SetUp() override
    {
        FrameSkipTest::SetUp();
        // FrameSkipTest turned the mode off; it is turned back on here for the tests' own
        // behaviour.
        platform::Renderer::drawOnlyWhenRead(true);
    }

    // Compares width times height packed pixels; the size_t casts keep the product from
    // overflowing int.
    static bool samePixels(const platform::Image& a, const platform::Image& b)
    {
        return a.width() == b.width() && a.height() == b.height()
            && std::equal(a.data(), a.data() + static_cast<std::size_t>(a.width()) * static_cast<std::size_t>(a.height()),
                b.data());
    }
};

TEST_F(DrawnWhenReadTest, AFrameLooksAsIfDrawnAtItsPresent)
{
    // The first frame is drawn at its present and captured, then a moved frame is drawn and
    // presented the same way.
    platform::Renderer::drawOnlyWhenRead(false);
    ASSERT_TRUE(presentFrame());
    const platform::Image drawnAtThePresent = renderer->readPixels();

    drawing.x = 9;
    ASSERT_TRUE(presentFrame());
    platform::Renderer::drawOnlyWhenRead(true);
    // Moving back to x 4 differs from the frame on screen, so it is presented; with the mode on it
    // is not drawn until read, and the read must match the capture.
    drawing.x = 4;
    EXPECT_TRUE(presentFrame()) << "presented, though not drawn";
    EXPECT_FALSE(presentFrame()) << "still";
    EXPECT_TRUE(samePixels(renderer->readPixels(), drawnAtThePresent));
}

TEST_F(DrawnWhenReadTest, ATextureGoneSinceThePresentIsLeftOut)
{
    auto gone = std::make_unique<platform::GpuTexture>(platform::Image(4, 4, blue));
    platform::ImageDrawing elsewhere = drawing;
    elsewhere.x = 20;
    renderer->clear(white);
    ASSERT_TRUE(renderer->drawImage(texture, drawing));
    ASSERT_TRUE(renderer->drawImage(*gone, elsewhere));
    renderer->present();
    // The texture is destroyed after the present but before the read draws the frame, so its draw
    // is left out and x 20 to 23 stays white.
    gone.reset();
    EXPECT_EQ(pixelAt(5, 5), red);
    EXPECT_EQ(pixelAt(21, 5), white);
}

TEST_F(FrameSkipTest, TheTestsManualClockNeverWaits)
{
    const std::uint64_t before = platform::Clock::microseconds();
    for (int frame = 0; frame < 3; ++frame)
        presentFrame();
    // Presenting never moved the manual clock, so no waiting for the screen is done through it.
    EXPECT_EQ(platform::Clock::microseconds(), before);
}

}
