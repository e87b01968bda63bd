/*
 * Decides once whether an SDL window's OpenGL output can be shown area by area, and then shows
 * areas by copying them out of the back buffer. find runs its checks in turn. First, the SDL
 * renderer must be OpenGL on an X11 window, EGL must not be forced, and the current GL window must
 * be this one. Then the GL and GLX entry points must resolve, the current display must be the
 * window's, the renderer string must name a CPU rasteriser, and the extension must be listed. Only
 * an object that passed every check is made, so show uses the stored pointers as they are.
 */
#include "platform/AreaPresent.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <SDL_syswm.h>

#include <array>
#include <cstring>

namespace platform {
namespace {

using GetString = const GLubyte* (*)(GLenum);
using CurrentDisplay = Display* (*)();
using QueryExtensions = const char* (*)(Display*, int);
using CopySubBuffer = void (*)(Display*, ::Window, int, int, int, int);
using Finish = void (*)();

// Mesa's rasterisers that draw on the CPU.
constexpr std::array<const char*, 3> cpuRasterisers{"llvmpipe", "softpipe", "swrast"};

bool namedIn(const char* text, const char* name)
{
    // A null string, as from a failed query, counts as no match; otherwise any substring matches.
    return text && std::strstr(text, name);
}

bool drawsOnTheCpu(GetString getString)
{
    const auto* renderer = reinterpret_cast<const char*>(getString(GL_RENDERER));
    for (const char* name : cpuRasterisers) {
        if (namedIn(renderer, name))
            return true;
    }
    return false;
}

// SDL_GL_GetProcAddress gives null for a name it cannot find, and find checks every result.
template <class Function>
Function glFunction(const char* name)
{
    return reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
}

}

// Defined here, so the header needs no X11 or OpenGL types.
struct AreaPresent::Glx {
    Display* display = nullptr;
    ::Window window = 0;
    CopySubBuffer copySubBuffer = nullptr;
    Finish finish = nullptr;
};

std::unique_ptr<AreaPresent> AreaPresent::find(SDL_Window* window, SDL_Renderer* renderer)
{
    SDL_RendererInfo info;
    SDL_SysWMinfo system;
    SDL_VERSION(&system.version);
    // SDL draws through GLX on X11 unless told to take EGL; the names below
    // are GLX's only then.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strcmp(info.name, "opengl") != 0
        || !SDL_GetWindowWMInfo(window, &system) || system.subsystem != SDL_SYSWM_X11
        || SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE) || SDL_GL_GetCurrentWindow() != window)
        return nullptr;
    const auto getString = glFunction<GetString>("glGetString");
    const auto currentDisplay = glFunction<CurrentDisplay>("glXGetCurrentDisplay");
    const auto queryExtensions = glFunction<QueryExtensions>("glXQueryExtensionsString");
    auto glx = std::make_unique<Glx>();
    glx->copySubBuffer = glFunction<CopySubBuffer>("glXCopySubBufferMESA");
    glx->finish = glFunction<Finish>("glFinish");
    glx->display = system.info.x11.display;
    glx->window = system.info.x11.window;
    // The context SDL made current must be GLX's, on the window's display.
    if (!getString || !currentDisplay || !queryExtensions || !glx->copySubBuffer || !glx->finish
        || currentDisplay() != glx->display || !drawsOnTheCpu(getString)
        || !namedIn(queryExtensions(glx->display, DefaultScreen(glx->display)), "GLX_MESA_copy_sub_buffer"))
        return nullptr;
    return std::unique_ptr<AreaPresent>(new AreaPresent(std::move(glx)));
}

AreaPresent::AreaPresent(std::unique_ptr<Glx> glx)
    : glx(std::move(glx))
{
}

AreaPresent::~AreaPresent() = default;

// In a window 600 high, an area whose bottom is at 50 starts at GLX row 550.
void AreaPresent::show(const std::vector<Rect>& areas, int windowHeight) const
{
    // The rasteriser's threads may still be drawing what the copy takes.
    glx->finish();
    // GLX counts rows from the bottom of the window.
    for (const Rect& area : areas)
        glx->copySubBuffer(glx->display, glx->window, area.left, windowHeight - area.bottom, area.width(),
            area.height());
}

}
