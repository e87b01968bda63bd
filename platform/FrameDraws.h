#pragma once

#include "platform/Geometry.h"
#include "platform/GpuTexture.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// A corner of drawn geometry: position in logical pixels (pixel edges at
// whole numbers), ARGB colour that multiplies the texture, texture position
// from 0 to 1.
struct Vertex {
    float x = 0;
    float y = 0;
    std::uint32_t colour = 0xFFFFFFFF;
    float u = 0;
    float v = 0;

    bool operator==(const Vertex& other) const
    {
        return x == other.x && y == other.y && colour == other.colour && u == other.u && v == other.v;
    }
};

// One frame as it is to be drawn: the clear colour, then the draws in
// order, each a texture (or none), its sampling and triangles over its
// vertices. The vertices and indices of all draws lie in arrays that keep
// their room from frame to frame, so that building a frame like the last
// one allocates nothing.
class FrameDraws {
public:
    struct Draw {
        GpuTexture* texture = nullptr;
        // What the texture showed when it was drawn (GpuTexture::id).
        std::uint64_t textureId = 0;
        Sampling sampling = Sampling::Nearest;
        // Whether every pixel it draws is opaque: it replaces what lies under it.
        bool opaque = false;
        // The pixels the draw can touch.
        Rect bounds;
        // Pixels it certainly covers, opaque: empty unless the draw is an
        // opaque upright rectangle with whole-pixel edges.
        Rect covers;
        std::size_t firstVertex = 0;
        std::size_t vertexCount = 0;
        std::size_t firstIndex = 0;
        std::size_t indexCount = 0;
    };

    // Begins a frame of that clear colour, without draws.
    void begin(std::uint32_t colour);
    // No clear colour and no draws.
    void reset();
    // Indices count from the draw's own first vertex; none means three
    // vertices a triangle. Opaque when every pixel the draw makes is.
    void add(GpuTexture* texture, Sampling sampling, bool opaque, const Vertex* vertices, std::size_t vertexCount,
        const int* indices, std::size_t indexCount);

    const std::optional<std::uint32_t>& clearColour() const { return colour; }
    const std::vector<Draw>& draws() const { return list; }
    const Vertex* verticesOf(const Draw& draw) const { return vertices.data() + draw.firstVertex; }
    const int* indicesOf(const Draw& draw) const { return indices.data() + draw.firstIndex; }

    // The same picture: the texture by its id, the sampling, the vertices
    // and the indices.
    bool sameDraw(std::size_t index, const FrameDraws& other, std::size_t otherIndex) const;
    bool operator==(const FrameDraws& other) const;

private:
    std::optional<std::uint32_t> colour;
    std::vector<Draw> list;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
};

}
