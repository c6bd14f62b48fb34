// Batched 2D quads in screen pixels (solid or textured, tinted, optionally rounded), drawn after
// the 3D scene.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Rect.h"

namespace engine {

class Texture;

class QuadBatch {
public:
    static constexpr int kMaxQuads = 16384;
    // Room made up front: many times what the busiest screen submits (a few hundred quads), so
    // that the list grows, once, only for a frame beyond it.
    static constexpr int kReservedQuads = 4096;
    static constexpr int kMaxClips = 32;

    QuadBatch();

    // The batch the renderer draws every frame; the interface submits into it.
    static QuadBatch& Main();

    // Screen rectangles are in drawable pixels, origin at the top-left corner, y down.
    void DrawRect(const Rect& rect, const Color& color, float cornerRadius = 0.0f);
    // uv: texture coordinates, (0,0) top-left of the texture and (1,1) bottom-right.
    void DrawTexture(const Texture& texture, const Rect& rect, const Rect& uv = Rect::Unit(),
                     const Color& tint = Color::White(), float cornerRadius = 0.0f);

    // Quads submitted after this are clipped to the rectangle (nested clips intersect).
    void PushClip(const Rect& rect);
    void PopClip();

    int QuadCount() const { return _count; }
    // Quads refused since the last Clear because the batch was full.
    int Dropped() const { return _dropped; }
    void Clear();

    // Draws every quad in submission order and clears the batch (the renderer calls it; no GL: just
    // clears).
    void Flush(int screenWidth, int screenHeight);

    struct Quad {
        Rect rect;
        Rect uv;
        Color color;
        float radius;
        const Texture* texture;
        Rect clip;
        bool clipped;
    };
    const Quad& At(int i) const { return _quads[static_cast<std::size_t>(i)]; }

private:
    void Add(const Texture* texture, const Rect& rect, const Rect& uv, const Color& color,
             float radius);
    // Draws quads [begin, end), which the vertex buffer holds from its start.
    void DrawRuns(int begin, int end, int screenHeight);

    // Room for kReservedQuads is reserved once; only the quads a frame has held touch memory.
    std::vector<Quad> _quads;
    int _count = 0;
    int _dropped = 0;
    std::array<Rect, kMaxClips> _clips{};
    int _clipDepth = 0;
};

}  // namespace engine
