#pragma once

#include "platform/Geometry.h"

#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Window;

namespace platform {

// Shows chosen areas of an OpenGL window's back buffer on the screen
// (GLX_MESA_copy_sub_buffer) in place of swapping the whole buffer: a frame
// that changed in places is shown only there. Only areas just drawn whole
// into the back buffer are shown: what it holds elsewhere is never relied
// on. Offered only where OpenGL draws on the CPU (Mesa's llvmpipe, softpipe
// and swrast), whose swap is a copy of every pixel and waits for no
// refresh; a graphics card keeps its swap, synchronised with the display.
class AreaPresent {
public:
    // Nothing where the renderer does not qualify: not OpenGL through GLX
    // on X11, drawn by a graphics card, or without the extension.
    [[nodiscard]] static std::unique_ptr<AreaPresent> find(SDL_Window* window, SDL_Renderer* renderer);
    ~AreaPresent();
    AreaPresent(const AreaPresent&) = delete;
    AreaPresent& operator=(const AreaPresent&) = delete;

    // Copies the areas (window pixels, from the top-left corner) of the
    // back buffer to the window of that height, once everything drawn so
    // far is finished.
    void show(const std::vector<Rect>& areas, int windowHeight) const;

private:
    struct Glx;

    explicit AreaPresent(std::unique_ptr<Glx> glx);

    std::unique_ptr<Glx> glx;
};

}
