// Axis-aligned bounding box given by centre and extents (half sizes).
#pragma once

#include <algorithm>

#include "engine/core/Matrix4.h"
#include "engine/core/Vector3.h"

namespace engine {

// Stores a box as a centre and half sizes, and derives its corners on demand for growing, overlap
// tests and transforming. The constructor takes the full size and halves it, whereas the extents
// field is set directly. Boxes are expected to have extents of zero or more.
struct Bounds {
    Vector3 center{};
    Vector3 extents{};

    constexpr Bounds() = default;
    constexpr Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}

    constexpr Vector3 Size() const { return extents * 2.0f; }
    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }
    // mn must not exceed mx on any axis, or the extents turn negative and Contains fails for every
    // point.
    void SetMinMax(const Vector3& mn, const Vector3& mx) {
        center = (mn + mx) * 0.5f;
        extents = (mx - mn) * 0.5f;
    }
    // The current box stays inside the result, so start from a box at the first point, not from a
    // default one.
    void Encapsulate(const Vector3& p) {
        Vector3 mn = Min(), mx = Max();
        SetMinMax({std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)},
                  {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)});
    }
    void Encapsulate(const Bounds& b) {
        Encapsulate(b.Min());
        Encapsulate(b.Max());
    }
    // Points on the faces count as inside.
    constexpr bool Contains(const Vector3& p) const {
        Vector3 mn = Min(), mx = Max();
        return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z &&
               p.z <= mx.z;
    }
    // Boxes that merely touch count as intersecting.
    constexpr bool Intersects(const Bounds& b) const {
        Vector3 a0 = Min(), a1 = Max(), b0 = b.Min(), b1 = b.Max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z &&
               a1.z >= b0.z;
    }
    // The world box around this box carried through a transform.
    Bounds Transformed(const Matrix4& m) const {
        Vector3 c = m.MultiplyPoint(center);
        Vector3 e{};
        for (int row = 0; row < 3; ++row) {
            // Absolute values sum the furthest reach of each local axis. A quarter turn about z
            // takes extents (2, 1, 1) to (1, 2, 1).
            float s = std::abs(m.At(row, 0)) * extents.x + std::abs(m.At(row, 1)) * extents.y +
                      std::abs(m.At(row, 2)) * extents.z;
            (row == 0 ? e.x : row == 1 ? e.y : e.z) = s;
        }
        Bounds r;
        r.center = c;
        r.extents = e;
        return r;
    }
};

}  // namespace engine
