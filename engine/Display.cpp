/*
 * Owns the renderer. init starts the video system, checks the desktop format and creates a device,
 * falling back from an accelerated to a software one, then shows one black frame. Each of those
 * steps logs to the main log and throws std::runtime_error on failure. After that, textures are
 * loaded from files and uploaded, and quads are drawn through the device. Calls that need a device
 * return resultFailed or do nothing while there is none.
 */
#include "engine/Display.h"

#include "engine/DebugLog.h"
#include "platform/Paths.h"
#include "platform/VideoSystem.h"
#include "platform/Window.h"

#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

void logLine(const std::string& line)
{
    mainLog().writeString(line);
}

// A corner of a rotated quad: its offset from the centre, cut to whole
// pixels, turned by the rotation.
platform::Vertex rotatedCorner(float cornerX, float cornerY, float centreX, float centreY, float cosine, float sine,
    std::uint32_t colour, float u, float v)
{
    // The offsets are truncated before turning, so a corner 4.5 pixels from the centre turns as 4.
    const float dx = std::trunc(cornerX - centreX);
    const float dy = std::trunc(cornerY - centreY);
    return platform::Vertex{centreX + dx * cosine - dy * sine, centreY + dx * sine + dy * cosine, colour, u, v};
}

}

Display::Display() = default;

void Display::configure(platform::Window* window, bool windowed, int width, int height)
{
    this->window = window;
    this->windowed = windowed;
    this->width = width;
    this->height = height;
}

int Display::init()
{
    logLine("Initializing D3D Object");
    device.reset();
    if (!platform::VideoSystem::startVideo()) {
        errorText = "Error Initializing Direct3D Object";
        logLine("Failed to initialize D3D Object");
        logLine(platform::VideoSystem::lastError());
        throw std::runtime_error("Failed to initialize D3D Object");
    }
    logLine("Checking Display Mode");
    checkDisplayMode();
    logLine("Initializing D3D Device");
    createDevice(false);
    logLine("Clearing and Presenting");
    clear(0xFF000000);
    // Presenting once shows the cleared window before anything is drawn.
    present();
    return resultOk;
}

void Display::checkDisplayMode()
{
    logLine("Entered CheckDisplayMode");
    getDisplayFormat();
    logLine("CheckDisplayMode succeeded");
}

std::uint32_t Display::getDisplayFormat()
{
    logLine("Finding current display format");
    const auto format = platform::VideoSystem::desktopFormat();
    if (!format) {
        logLine("Error: Unable to get current adapter display mode.");
        throw std::runtime_error("Unable to get current adapter display mode.");
    }
    logLine("Display mode:" + std::to_string(*format));
    return *format;
}

int Display::createDevice(bool toggle)
{
    // With toggle set, the device is built for the other window mode while the stored mode stays
    // unchanged.
    presentation.windowed = toggle ? !windowed : windowed;
    presentation.width = width;
    presentation.height = height;
    if (!window)
        throw std::runtime_error("Failed to create Direct3D Device! Error code:no window");
    std::string error;
    device = platform::Renderer::create(*window, platform::Renderer::Kind::Accelerated, error);
    if (!device) {
        logLine("Hardware Renderer failed, trying Software renderer.");
        logLine("hResult=" + error);
        device = platform::Renderer::create(*window, platform::Renderer::Kind::Software, error);
    }
    if (!device) {
        logLine("Failed to create Direct3D Device");
        logLine("hResult=" + error);
        throw std::runtime_error("Failed to create Direct3D Device! Error code:" + error);
    }
    // The present path depends on the picture's size against the window's.
    device->setLogicalSize(presentation.width, presentation.height);
    logLine("Renderer: " + device->name() + ", presenting through " + device->presentPath());
    return resultOk;
}

platform::DeviceState Display::testCooperativeLevel()
{
    // Without a device the state reads as lost, the same answer as a device that needs a reset.
    return device ? device->state() : platform::DeviceState::Lost;
}

void Display::clear(std::uint32_t colour)
{
    if (device)
        device->clear(colour);
}

void Display::present()
{
    if (device)
        device->present();
}

void Display::setWindowed(bool windowed)
{
    // The request is compared with the mode in use, not the configured one, so asking for the
    // current mode resets nothing.
    if (windowed == presentation.windowed)
        return;
    presentation.windowed = windowed;
    resetDevice();
}

int Display::resetDevice()
{
    if (!device)
        return resultFailed;
    // Returns resultOk whatever the reset did; only a missing device fails.
    device->reset();
    return resultOk;
}

void Display::release()
{
    device.reset();
}

std::unique_ptr<platform::GpuTexture> Display::loadTexture(const std::string& file, platform::Size& imageInfo,
    bool colourKeyed)
{
    const std::string path = platform::resolvePath(file).string();
    // Only the picture being worked on keeps its pixels beside the device's.
    platform::GpuTexture::releaseUnwantedPixels();
    std::string error;
    auto image = platform::Image::load(path, &error, colourKeyed);
    if (!image) {
        // A file that cannot be read gives null after the reason is logged.
        logLine("Cannot load image " + file + ": " + error);
        return nullptr;
    }
    imageInfo.width = image->width();
    imageInfo.height = image->height();
    // Most pictures are only drawn: once the device has them, the file can
    // give their pixels again should anything need them.
    auto texture = std::make_unique<platform::GpuTexture>(std::move(*image),
        [path, colourKeyed] { return platform::Image::load(path, nullptr, colourKeyed); });
    // Without a device the texture is returned without being uploaded.
    if (device)
        device->upload(*texture);
    return texture;
}

int Display::drawQuad(platform::GpuTexture* texture, const platform::Rect& rectangle, std::uint32_t colour,
    float rotation, const std::string& textureName, float topLeft, float topRight, float bottomLeft, float bottomRight)
{
    if (!device || !texture) {
        errorText = "Blit Failed";
        return resultFailed;
    }
    const float left = static_cast<float>(rectangle.left);
    const float top = static_cast<float>(rectangle.top);
    const float right = static_cast<float>(rectangle.right);
    const float bottom = static_cast<float>(rectangle.bottom);
    std::vector<platform::Vertex> corners;
    // Rotation is in radians, as std::cos and std::sin take it. For rectangle (0, 0, 10, 20) the
    // centre is (5, 10), and at a quarter turn the top-left corner, offset (-5, -10), lands at
    // (15, 5). The corner offsets are not applied to a rotated quad.
    if (rotation != 0) {
        const float centreX = (left + right) / 2;
        const float centreY = (top + bottom) / 2;
        const float cosine = std::cos(rotation);
        const float sine = std::sin(rotation);
        corners = {rotatedCorner(left, top, centreX, centreY, cosine, sine, colour, 0, 0),
            rotatedCorner(right, top, centreX, centreY, cosine, sine, colour, 1, 0),
            rotatedCorner(right, bottom, centreX, centreY, cosine, sine, colour, 1, 1),
            rotatedCorner(left, bottom, centreX, centreY, cosine, sine, colour, 0, 1)};
    } else {
        // Unrotated, the top corners move one pixel left and each corner moves down by its own
        // offset, which lets a caller slant the quad.
        corners = {platform::Vertex{left - 1, top + topLeft, colour, 0, 0},
            platform::Vertex{right - 1, top + topRight, colour, 1, 0},
            platform::Vertex{right, bottom + bottomRight, colour, 1, 1},
            platform::Vertex{left, bottom + bottomLeft, colour, 0, 1}};
    }
    // The name is noted before drawing, so it names the last texture tried even when the draw
    // fails.
    lastTextureName = textureName;
    // Corners run top left, top right, bottom right, bottom left, so 0 1 2 and 0 2 3 are the two
    // triangles.
    if (!device->drawGeometry(texture, std::move(corners), {0, 1, 2, 0, 2, 3}, platform::Sampling::Nearest)) {
        errorText = "Blit Failed";
        return resultFailed;
    }
    return resultOk;
}
