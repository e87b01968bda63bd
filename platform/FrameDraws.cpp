#include "platform/FrameDraws.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// The box around the corners, out to whole pixels and one more for the
// sampling at its edges.
Rect boundsOf(const Vertex* vertices, std::size_t count)
{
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
    return Rect{static_cast<int>(std::floor(left)) - 1, static_cast<int>(std::floor(top)) - 1,
        static_cast<int>(std::ceil(right)) + 1, static_cast<int>(std::ceil(bottom)) + 1};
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

void FrameDraws::add(GpuTexture* texture, Sampling sampling, const Vertex* first, std::size_t vertexCount,
    const int* firstIndex, std::size_t indexCount)
{
    Draw draw;
    draw.texture = texture;
    draw.textureId = texture ? texture->id() : 0;
    draw.sampling = sampling;
    draw.bounds = boundsOf(first, vertexCount);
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
    return a.textureId == b.textureId && a.sampling == b.sampling && a.vertexCount == b.vertexCount
        && a.indexCount == b.indexCount && std::equal(verticesOf(a), verticesOf(a) + a.vertexCount, other.verticesOf(b))
        && std::equal(indicesOf(a), indicesOf(a) + a.indexCount, other.indicesOf(b));
}

bool FrameDraws::operator==(const FrameDraws& other) const
{
    if (colour != other.colour || list.size() != other.list.size())
        return false;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!sameDraw(i, other, i))
            return false;
    }
    return true;
}

}
