// An axis-aligned rectangle: screen rectangles in pixels and texture coordinate rectangles.
#pragma once

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}

    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr bool Contains(float px, float py) const {
        return px >= x && px <= x + width && py >= y && py <= y + height;
    }
    constexpr bool operator==(const Rect& o) const = default;
    // The whole texture: (0,0) is the top-left texel, (1,1) the bottom-right one.
    static constexpr Rect Unit() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
};

}  // namespace engine
