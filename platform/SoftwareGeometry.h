#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace platform {

// Draws geometry on SDL's software renderer so that a clip rectangle only
// cuts it: every pixel inside the clip comes out as it does without one,
// which a frame mended area by area relies on.
//
// Left to itself, the software renderer copies two triangles that form an
// upright rectangle of one colour as a rectangle of the texture, and a
// stretched copy cut by the clip begins its texel steps at the clip's edge:
// other texels show, and a single texel stretched over a picture may vanish
// altogether. So here only rectangles whose texels meet pixels one to one
// are copied, a picture of one colour is filled with its colour, and every
// other textured triangle goes to the renderer alone, which then draws it
// pixel by pixel.
class SoftwareGeometry {
public:
    // The renderer must outlive this.
    explicit SoftwareGeometry(SDL_Renderer* renderer);

    // Triangles: three indices each, or three vertices each when there are
    // no indices (all in range). oneColour is the colour of a texture that
    // holds a single texel. The texture's colour and alpha modulation is
    // left opaque white.
    bool draw(SDL_Texture* texture, const std::optional<std::uint32_t>& oneColour, std::vector<SDL_Vertex>& vertices,
        const int* indices, std::size_t indexCount);

private:
    // Copies the two triangles as a rectangle of the texture when they form
    // one with texels one to one to pixels; false when they do not.
    bool copiedOneToOne(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, const int* first,
        const int* second);

    SDL_Renderer* renderer;
    // Each triangle's vertex indices, reused from draw to draw.
    std::vector<int> corners;
};

}
