/*
 * Draws triangle lists on SDL's software renderer so that clipping does not alter pixels inside
 * the clip. draw first turns a draw with a one-texel texture into a plain coloured one. It then
 * walks the triangles in order: when copiedOneToOne finds that a triangle and the next one form an
 * upright rectangle mapped texel for pixel, they are copied with SDL_RenderCopyF; any other
 * triangle goes to SDL_RenderGeometry alone. The corners buffer is kept between calls.
 */
#include "platform/SoftwareGeometry.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace platform {
namespace {

// Scales one 0..255 channel by another, truncating: 200 and 128 give 100, and 255 leaves the other
// value unchanged.
Uint8 multiply(Uint8 a, Uint8 b)
{
    return static_cast<Uint8>(a * b / 255);
}

// The vertex colour times the colour of the texture's single texel.
SDL_Color modulated(const SDL_Color& colour, std::uint32_t argb)
{
    // With texel 0xFF808080, the vertex colour (255,255,255,128) becomes (128,128,128,128).
    return SDL_Color{multiply(colour.r, static_cast<Uint8>(argb >> 16)),
        multiply(colour.g, static_cast<Uint8>(argb >> 8)), multiply(colour.b, static_cast<Uint8>(argb)),
        multiply(colour.a, static_cast<Uint8>(argb >> 24))};
}

bool sameColour(const SDL_Color& a, const SDL_Color& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// How far a length may be from a whole number of texels and still meet
// them one to one: float rounding of positions built from them.
constexpr float wholeTolerance = 1.0f / 1024;

bool nearlyWhole(float value)
{
    return std::fabs(value - std::round(value)) < wholeTolerance;
}

}

SoftwareGeometry::SoftwareGeometry(SDL_Renderer* renderer)
    : renderer(renderer)
{
}

bool SoftwareGeometry::draw(SDL_Texture* texture, const std::optional<std::uint32_t>& oneColour,
    std::vector<SDL_Vertex>& vertices, const int* indices, std::size_t indexCount)
{
    const int vertexCount = static_cast<int>(vertices.size());
    // A single texel means the picture is one colour everywhere, so folding that colour into the
    // vertices and dropping the texture avoids texel stepping altogether.
    if (texture && oneColour) {
        for (SDL_Vertex& vertex : vertices)
            vertex.color = modulated(vertex.color, *oneColour);
        texture = nullptr;
    }
    // Untextured, rectangles are filled and triangles drawn pixel by pixel:
    // both exact inside any clip.
    if (!texture)
        return SDL_RenderGeometry(renderer, nullptr, vertices.data(), vertexCount, indices,
                   static_cast<int>(indexCount))
            == 0;
    if (indices) {
        corners.assign(indices, indices + indexCount);
    } else {
        corners.resize(vertices.size());
        std::iota(corners.begin(), corners.end(), 0);
    }
    const std::size_t triangles = corners.size() / 3;
    bool drawn = true;
    for (std::size_t triangle = 0; triangle < triangles;) {
        const int* first = corners.data() + triangle * 3;
        // When this triangle and the next form a rectangle, both are copied and skipped; otherwise
        // only this one is drawn, and the next is tried with its own follower.
        if (triangle + 1 < triangles && copiedOneToOne(texture, vertices, first, first + 3)) {
            triangle += 2;
            continue;
        }
        // The renderer call comes before the && so that one failure does not skip later triangles;
        // the result is false if any triangle failed.
        drawn = SDL_RenderGeometry(renderer, texture, vertices.data(), vertexCount, first, 3) == 0 && drawn;
        ++triangle;
    }
    return drawn;
}

bool SoftwareGeometry::copiedOneToOne(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
    const int* first, const int* second)
{
    const std::array<const SDL_Vertex*, 6> six{&vertices[first[0]], &vertices[first[1]], &vertices[first[2]],
        &vertices[second[0]], &vertices[second[1]], &vertices[second[2]]};
    const auto [leftmost, rightmost] = std::minmax_element(six.begin(), six.end(),
        [](const SDL_Vertex* a, const SDL_Vertex* b) { return a->position.x < b->position.x; });
    const auto [topmost, bottommost] = std::minmax_element(six.begin(), six.end(),
        [](const SDL_Vertex* a, const SDL_Vertex* b) { return a->position.y < b->position.y; });
    const SDL_FRect place{(*leftmost)->position.x, (*topmost)->position.y,
        (*rightmost)->position.x - (*leftmost)->position.x, (*bottommost)->position.y - (*topmost)->position.y};
    if (!nearlyWhole(place.w) || !nearlyWhole(place.h) || place.w < 1 || place.h < 1)
        return false;
    int textureWidth = 0;
    int textureHeight = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight) != 0)
        return false;
    // Each triangle holds three corners of the rectangle; the corner each
    // one lacks lies opposite the other's, so together they cover it once.
    int lacking[2] = {0 + 1 + 2 + 3, 0 + 1 + 2 + 3};
    int seen[2] = {0, 0};
    float sourceX = 0;
    float sourceY = 0;
    for (std::size_t i = 0; i < six.size(); ++i) {
        const SDL_Vertex& vertex = *six[i];
        const bool right = vertex.position.x == place.x + place.w;
        const bool bottom = vertex.position.y == place.y + place.h;
        if ((!right && vertex.position.x != place.x) || (!bottom && vertex.position.y != place.y)
            || !sameColour(vertex.color, six[0]->color))
            return false;
        // Corners are numbered 0 top-left, 1 top-right, 2 bottom-left and 3 bottom-right; a
        // triangle that names one corner twice is caught by its bit in seen.
        const int corner = (right ? 1 : 0) + (bottom ? 2 : 0);
        int& cornersSeen = seen[i / 3];
        if (cornersSeen & (1 << corner))
            return false;
        cornersSeen |= 1 << corner;
        // Subtracting each corner from 0+1+2+3 leaves the number of the corner this triangle
        // lacks.
        lacking[i / 3] -= corner;
        // Texels one to one: the texture position less the position in the
        // rectangle is the same whole texel everywhere.
        const float x = vertex.tex_coord.x * textureWidth - (right ? place.w : 0);
        const float y = vertex.tex_coord.y * textureHeight - (bottom ? place.h : 0);
        if (i == 0) {
            sourceX = x;
            sourceY = y;
        } else if (std::fabs(x - sourceX) > wholeTolerance || std::fabs(y - sourceY) > wholeTolerance) {
            return false;
        }
    }
    // Lacked corners that sum to 3 are either 0 and 3 or 1 and 2, which are opposite corners, so
    // the pair covers the rectangle with no gap and no overlap.
    if (lacking[0] + lacking[1] != 3 || !nearlyWhole(sourceX) || !nearlyWhole(sourceY))
        return false;
    const SDL_Rect source{static_cast<int>(std::round(sourceX)), static_cast<int>(std::round(sourceY)),
        static_cast<int>(std::round(place.w)), static_cast<int>(std::round(place.h))};
    // Cut to the texture, the copy would stretch what is left.
    if (source.x < 0 || source.y < 0 || source.x + source.w > textureWidth || source.y + source.h > textureHeight)
        return false;
    const SDL_FRect target{place.x, place.y, static_cast<float>(source.w), static_cast<float>(source.h)};
    const SDL_Color& colour = six[0]->color;
    // The shared vertex colour tints this copy only; it is reset to opaque white afterwards so
    // that later draws of the texture are untouched.
    SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(texture, colour.a);
    const bool copied = SDL_RenderCopyF(renderer, texture, &source, &target) == 0;
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return copied;
}

}
