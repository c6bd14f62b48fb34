/*
 * Places a local box in the world, either as an oriented box with unit axes or as axis-aligned
 * bounds. Both are computed from the current transform on each call, so nothing is cached.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

Vector3 OrientedBox::ClosestPoint(const Vector3& p) const {
    Vector3 d = p - center;
    const float e[3] = {extents.x, extents.y, extents.z};
    Vector3 q = center;
    // Clamps the offset along each axis: 5 with extent 2 becomes 2. A point inside comes back
    // unchanged.
    for (int i = 0; i < 3; ++i) q += axes[i] * std::clamp(Vector3::Dot(d, axes[i]), -e[i], e[i]);
    return q;
}

OrientedBox BoxCollider::WorldBox() const {
    Matrix4 m = transform().LocalToWorldMatrix();
    OrientedBox box;
    box.center = m.MultiplyPoint(Center);
    const float half[3] = {Size.x * 0.5f, Size.y * 0.5f, Size.z * 0.5f};
    float e[3];
    for (int i = 0; i < 3; ++i) {
        // A matrix column is the image of a local axis, and its length is the scale along it.
        Vector3 column{m.At(0, i), m.At(1, i), m.At(2, i)};
        float length = column.Magnitude();
        // A zero scale flattens the box along that axis; keep the axis itself well defined.
        if (length > 1e-8f) box.axes[i] = column / length;
        e[i] = std::abs(half[i]) * length;
    }
    box.extents = {e[0], e[1], e[2]};
    return box;
}

Bounds BoxCollider::GetBounds() const {
    Vector3 size{std::abs(Size.x), std::abs(Size.y), std::abs(Size.z)};
    return Bounds(Center, size).Transformed(transform().LocalToWorldMatrix());
}

}  // namespace engine
