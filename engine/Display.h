#pragma once

#include "platform/Geometry.h"
#include "platform/Renderer.h"
#include "platform/GpuTexture.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class Window;
}

// Results of the display and engine operations: 0 is success, a negative
// value a failure.
constexpr int resultOk = 0;
constexpr int resultFailed = -1;

// The drawing device on the game's window: the renderer, its presentation
// (windowed or full screen at the logical size), texture loading and the
// single textured quad.
class Display {
public:
    Display();

    void configure(platform::Window* window, bool windowed, int width, int height);
    int init();

    platform::Renderer* getDevice() const { return device.get(); }
    const std::string& getErrorText() const { return errorText; }

    // Ready, lost (a full-screen window in the background) or ready again
    // but waiting for resetDevice. Without a device nothing can be drawn.
    platform::DeviceState testCooperativeLevel();
    void clear(std::uint32_t colour);
    void present();

    void setWindowed(bool windowed);
    int resetDevice();
    void release();

    // The image with opaque magenta (0xFFFF00FF) made transparent unless
    // colourKeyed is false; null when the file cannot be read. imageInfo
    // gets the picture's size as its file holds it.
    [[nodiscard]] std::unique_ptr<platform::GpuTexture> loadTexture(const std::string& file, platform::Size& imageInfo,
        bool colourKeyed = true);

    // The texture stretched over the rectangle, its top edge one pixel left
    // of its bottom edge, each corner's y moved by its offset; or, when
    // rotation (radians) is not 0, the plain rectangle turned about its
    // centre.
    int drawQuad(platform::GpuTexture* texture, const platform::Rect& rectangle, std::uint32_t colour, float rotation,
        const std::string& textureName, float topLeft, float topRight, float bottomLeft, float bottomRight);
    void setLastTextureName(const std::string& name) { lastTextureName = name; }

private:
    struct Presentation {
        bool windowed = false;
        int width = 0;
        int height = 0;
    };

    void checkDisplayMode();
    std::uint32_t getDisplayFormat();
    int createDevice(bool toggle);

    std::unique_ptr<platform::Renderer> device;
    platform::Window* window = nullptr;
    int width = 640;
    int height = 480;
    std::string errorText = "None";
    bool windowed = false;
    std::string lastTextureName;
    Presentation presentation;
};
