/*
 * Checks how a GpuTexture shares its pixels with the software renderer. A texture made with a
 * reload function drops its CPU copy once uploaded and presented. It reads the pixels again
 * through that function when they are asked for or a device must be filled anew, and it keeps
 * edited pixels for good. The fixture counts reloads in reads and can make a reload fail through
 * fileReadable. open builds a fresh 16 by 16 window and renderer, which also serves as a renderer
 * change.
 */
#include "platform/Clock.h"
#include "platform/EventInjector.h"
#include "platform/EventPump.h"
#include "platform/GpuTexture.h"
#include "platform/Renderer.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr std::uint32_t red = 0xFFFF0000;
constexpr std::uint32_t blue = 0xFF0000FF;
constexpr int size = 16;

// Textures whose pixels could be read again from a file: the "file" here
// counts how often it is read.
class GpuTextureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Clock::useManual(0);
        platform::EventInjector::discardAll();
        open();
    }

    void TearDown() override { platform::Clock::useSystem(); }

    // The renderer is released before the window it was created for.
    void open()
    {
        renderer.reset();
        window.reset();
        std::string error;
        window = platform::Window::create("Vintra", size, size, false, error);
        ASSERT_TRUE(window) << error;
        renderer = platform::Renderer::create(*window, platform::Renderer::Kind::Software, error);
        ASSERT_TRUE(renderer) << error;
        renderer->setLogicalSize(size, size);
    }

    std::unique_ptr<platform::GpuTexture> fromFile()
    {
        // The first image is the one uploaded. The lambda is the reload, which counts each call
        // and gives nothing while fileReadable is false.
        return std::make_unique<platform::GpuTexture>(platform::Image(4, 4, red), [this] {
            ++reads;
            return fileReadable ? std::optional<platform::Image>(platform::Image(4, 4, red)) : std::nullopt;
        });
    }

    // Clears to white, draws the whole 4 by 4 picture with default placement and reads one pixel
    // of the frame.
    std::uint32_t drawnAt(platform::GpuTexture& texture, int x, int y)
    {
        platform::ImageDrawing drawing;
        drawing.source = {0, 0, 4, 4};
        renderer->clear(0xFFFFFFFF);
        EXPECT_TRUE(renderer->drawImage(texture, drawing));
        return renderer->readPixels().pixel(x, y);
    }

    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::Renderer> renderer;
    int reads = 0;
    bool fileReadable = true;
};

TEST_F(GpuTextureTest, ADrawnOnlyTextureLetsGoOfItsPixelsAtThePresentAfterItsUpload)
{
    auto texture = fromFile();
    ASSERT_TRUE(renderer->upload(*texture));
    EXPECT_TRUE(texture->holdsPixels()) << "until the frame is presented";
    renderer->present();
    EXPECT_FALSE(texture->holdsPixels());
    EXPECT_EQ(texture->width(), 4);
    EXPECT_EQ(texture->height(), 4);
    EXPECT_EQ(drawnAt(*texture, 1, 1), red);
    EXPECT_EQ(reads, 0) << "drawing needs the device's copy only";
}

TEST_F(GpuTextureTest, PixelsEditedBeforeThePresentAreNeitherDroppedNorReadAgain)
{
    auto texture = fromFile();
    ASSERT_TRUE(renderer->upload(*texture));
    // Calling pixelsChanged after the edit makes the held pixels the only copy that holds it, so
    // present keeps them.
    texture->pixels().setPixel(1, 1, blue);
    texture->pixelsChanged();
    renderer->present();
    EXPECT_TRUE(texture->holdsPixels());
    EXPECT_EQ(drawnAt(*texture, 1, 1), blue);
    EXPECT_EQ(reads, 0);
}

TEST_F(GpuTextureTest, PixelsAskedForAreReadAgainOnceAndKept)
{
    auto texture = fromFile();
    ASSERT_TRUE(renderer->upload(*texture));
    renderer->present();
    EXPECT_EQ(texture->pixels().pixel(0, 0), red);
    EXPECT_EQ(reads, 1);

    texture->pixels().setPixel(1, 1, blue);
    texture->pixelsChanged();
    EXPECT_EQ(drawnAt(*texture, 1, 1), blue);
    EXPECT_TRUE(texture->holdsPixels()) << "an edited picture cannot come from its file";
    EXPECT_EQ(reads, 1);

    // A fresh renderer uploads from the held, edited pixels, not through the reload.
    open();
    EXPECT_EQ(drawnAt(*texture, 1, 1), blue) << "a new renderer gets the edit";
    EXPECT_EQ(reads, 1);
}

TEST_F(GpuTextureTest, ANewRendererOrADeviceResetReadsTheFileAgain)
{
    auto texture = fromFile();
    ASSERT_TRUE(renderer->upload(*texture));
    renderer->present();
    open();
    EXPECT_EQ(drawnAt(*texture, 1, 1), red);
    EXPECT_EQ(reads, 1);
    renderer->present();
    EXPECT_FALSE(texture->holdsPixels());

    // The reset is polled from the queue before drawing; afterwards the device copy is rebuilt
    // through a second reload.
    platform::EventInjector::renderDeviceReset();
    platform::Message message;
    while (platform::EventPump::poll(message)) {
    }
    EXPECT_EQ(drawnAt(*texture, 1, 1), red);
    EXPECT_EQ(reads, 2);
}

TEST_F(GpuTextureTest, AFileThatCannotBeReadAgainGivesTransparentPixelsOfTheSameSize)
{
    auto texture = fromFile();
    ASSERT_TRUE(renderer->upload(*texture));
    renderer->present();
    fileReadable = false;
    // With the reload giving nothing, pixels() still returns a 4 by 4 image, filled with 0.
    const platform::Image& pixels = texture->pixels();
    EXPECT_EQ(pixels.width(), 4);
    EXPECT_EQ(pixels.height(), 4);
    EXPECT_EQ(pixels.pixel(3, 3), 0u);
}

TEST_F(GpuTextureTest, PixelsWithoutAFileAreKept)
{
    // Made without a reload function, the texture keeps its pixels after present, having no way to
    // get them again.
    platform::GpuTexture texture(platform::Image(4, 4, red));
    ASSERT_TRUE(renderer->upload(texture));
    renderer->present();
    EXPECT_TRUE(texture.holdsPixels());
}

// A picture of one colour is kept as one texel on the device; drawn, it
// covers the same pixels, and an edit that brings a second colour makes the
// whole picture again.
TEST_F(GpuTextureTest, APictureOfOneColourIsDrawnWholeAndEditedWhole)
{
    platform::GpuTexture plain(platform::Image(4, 4, red));
    platform::ImageDrawing drawing;
    drawing.source = {0, 0, 4, 4};
    // The 4 by 4 picture scaled by 2.5 and 2 spans 10 by 8 pixels from (2,3): x 2 to 11 and y 3 to
    // 10. So (11,10) is its last pixel, and (12,5) and (5,11) lie outside it.
    drawing.scaleX = 2.5f;
    drawing.scaleY = 2;
    drawing.x = 2;
    drawing.y = 3;
    renderer->clear(0xFFFFFFFF);
    ASSERT_TRUE(renderer->drawImage(plain, drawing));
    platform::Image frame = renderer->readPixels();
    EXPECT_EQ(frame.pixel(2, 3), red);
    EXPECT_EQ(frame.pixel(11, 10), red);
    EXPECT_EQ(frame.pixel(12, 5), 0xFFFFFFFFu) << "right of the picture";
    EXPECT_EQ(frame.pixel(5, 11), 0xFFFFFFFFu) << "below the picture";

    // One blue texel makes two colours, so the whole 4 by 4 picture is uploaded again.
    plain.pixels().setPixel(3, 3, blue);
    plain.pixelsChanged();
    EXPECT_EQ(drawnAt(plain, 3, 3), blue);
    EXPECT_EQ(drawnAt(plain, 0, 0), red);
}

TEST_F(GpuTextureTest, IdsAreNeverGivenTwice)
{
    auto first = fromFile();
    const std::uint64_t firstId = first->id();
    first.reset();
    auto second = fromFile();
    EXPECT_NE(second->id(), firstId) << "a texture made where another was freed";
    const std::uint64_t before = second->id();
    // pixelsChanged gives the texture a new id, one not used before.
    second->pixelsChanged();
    EXPECT_NE(second->id(), before);
    EXPECT_NE(second->id(), firstId);
}

}
