/*
 * Records one frame's clear colour and draws into flat vertex and index arrays. Each draw keeps
 * offsets into those arrays, its bounds and, for opaque draws, the upright rectangle it covers.
 * begin clears the previous frame before setting the colour. Two recordings are equal when their
 * colours match and every draw, in order, has the same texture id, sampling, vertices and indices;
 * opaqueness, bounds and covered rectangle play no part.
 */
#include "platform/FrameDraws.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// The box around the corners, out to whole pixels and one more for the
// sampling at its edges.
Rect boundsOf(const Vertex* vertices, std::size_t count)
{
    // No vertices give a default Rect.
    if (count == 0)
        return Rect{};
    float left = vertices[0].x;
    float top = vertices[0].y;
    float right = left;
    float bottom = top;
    for (const Vertex* vertex = vertices; vertex != vertices + count; ++vertex) {
        left = std::min(left, vertex->x);
        top = std::min(top, vertex->y);
        right = std::max(right, vertex->x);
        bottom = std::max(bottom, vertex->y);
    }
    // Example: corners from (2.5, 3) to (10, 8) give left 1, top 2, right 11, bottom 9.
    return Rect{static_cast<int>(std::floor(left)) - 1, static_cast<int>(std::floor(top)) - 1,
        static_cast<int>(std::ceil(right)) + 1, static_cast<int>(std::ceil(bottom)) + 1};
}

// The rectangle two triangles over four corners cover when those corners
// are an upright rectangle's with whole-pixel edges; empty otherwise. Each
// triangle leaves out one corner; the two cover the rectangle once when the
// corners they leave out lie opposite.
Rect rectangleCovered(const Vertex* vertices, std::size_t vertexCount, const int* indices, std::size_t indexCount)
{
    constexpr std::size_t corners = 4;
    constexpr int allCorners = 0 + 1 + 2 + 3;
    if (vertexCount != corners || indexCount != 6)
        return Rect{};
    const Rect box = boundsOf(vertices, vertexCount);
    // Undoes the one-pixel margin: for corners on whole pixels this is their exact box, while a
    // fractional corner then matches no edge and is refused below.
    const Rect exact{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
    // Each triangle starts from the sum of all corner numbers and subtracts the corners it uses;
    // what is left is the number of the corner it leaves out.
    int lacking[2] = {allCorners, allCorners};
    int seen[2] = {0, 0};
    for (std::size_t i = 0; i < indexCount; ++i) {
        const Vertex& vertex = vertices[indices[i]];
        const bool left = vertex.x == static_cast<float>(exact.left);
        const bool right = vertex.x == static_cast<float>(exact.right);
        const bool top = vertex.y == static_cast<float>(exact.top);
        const bool bottom = vertex.y == static_cast<float>(exact.bottom);
        if (!(left || right) || !(top || bottom))
            return Rect{};
        // Corners are numbered 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right; i / 3 picks
        // the triangle.
        const int corner = (right ? 1 : 0) + (bottom ? 2 : 0);
        // A triangle that names a corner twice covers no area, so the pair cannot cover the
        // rectangle.
        if (seen[i / 3] & (1 << corner))
            return Rect{};
        seen[i / 3] |= 1 << corner;
        lacking[i / 3] -= corner;
    }
    // Opposite corners sum to 3. Example: triangles 0,1,2 and 1,3,2 leave out 3 and 0, summing to
    // 3. Triangles 0,1,2 and 0,2,3 leave out 3 and 1, summing to 4, and are refused.
    if (lacking[0] + lacking[1] != 3 || exact.width() <= 0 || exact.height() <= 0)
        return Rect{};
    return exact;
}

}

void FrameDraws::begin(std::uint32_t clearColour)
{
    reset();
    colour = clearColour;
}

void FrameDraws::reset()
{
    colour.reset();
    list.clear();
    vertices.clear();
    indices.clear();
}

void FrameDraws::add(GpuTexture* texture, Sampling sampling, bool opaque, const Vertex* first,
    std::size_t vertexCount, const int* firstIndex, std::size_t indexCount)
{
    Draw draw;
    draw.texture = texture;
    // Draws are compared by this id, not by the pointer; a draw with no texture gets 0.
    draw.textureId = texture ? texture->id() : 0;
    draw.sampling = sampling;
    draw.opaque = opaque;
    draw.bounds = boundsOf(first, vertexCount);
    // Only opaque draws get a covered rectangle; the others keep the default.
    if (opaque)
        draw.covers = rectangleCovered(first, vertexCount, firstIndex, indexCount);
    // Offsets are taken before the insert so they point at this draw's own data; indices are
    // stored unchanged, relative to the draw's own vertices.
    draw.firstVertex = vertices.size();
    draw.vertexCount = vertexCount;
    draw.firstIndex = indices.size();
    draw.indexCount = indexCount;
    vertices.insert(vertices.end(), first, first + vertexCount);
    indices.insert(indices.end(), firstIndex, firstIndex + indexCount);
    list.push_back(draw);
}

bool FrameDraws::sameDraw(std::size_t index, const FrameDraws& other, std::size_t otherIndex) const
{
    const Draw& a = list[index];
    const Draw& b = other.list[otherIndex];
    // The vertex and index counts are compared before std::equal runs, so it never reads past the
    // other draw's data.
    return a.textureId == b.textureId && a.sampling == b.sampling && a.vertexCount == b.vertexCount
        && a.indexCount == b.indexCount && std::equal(verticesOf(a), verticesOf(a) + a.vertexCount, other.verticesOf(b))
        && std::equal(indicesOf(a), indicesOf(a) + a.indexCount, other.indicesOf(b));
}

bool FrameDraws::operator==(const FrameDraws& other) const
{
    // A recording reset without a new begin has no colour, so it differs from any begun recording.
    if (colour != other.colour || list.size() != other.list.size())
        return false;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!sameDraw(i, other, i))
            return false;
    }
    return true;
}

}
