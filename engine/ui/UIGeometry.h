// Rectangles and the scale-and-offset maps that place interface elements, in y-up coordinates.
#pragma once

#include "engine/core/Vector2.h"

namespace engine {

// x, y is the bottom-left corner.
struct UIRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Contains(const Vector2& p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool operator==(const UIRect&) const = default;
};

// p -> p * scale + offset: from an element's layout space to screen pixels.
struct UIMap {
    Vector2 scale{1.0f, 1.0f};
    Vector2 offset{};

    constexpr Vector2 Apply(const Vector2& p) const {
        return {p.x * scale.x + offset.x, p.y * scale.y + offset.y};
    }
    constexpr UIRect Apply(const UIRect& r) const {
        Vector2 a = Apply(r.Min());
        Vector2 b = Apply(r.Max());
        float x0 = a.x < b.x ? a.x : b.x, x1 = a.x < b.x ? b.x : a.x;
        float y0 = a.y < b.y ? a.y : b.y, y1 = a.y < b.y ? b.y : a.y;
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

}  // namespace engine
