// A box collider: a local box of `Size` around `Center`, carried by the object's transform.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box in the world: centre, three unit axes and the half size along each.
struct OrientedBox {
    Vector3 center{};
    Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    Vector3 extents{};

    Vector3 ClosestPoint(const Vector3& p) const;
};

class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(Shape::Box) {}

    Vector3 Size = Vector3::One();

    OrientedBox WorldBox() const;
    Bounds GetBounds() const override;
};

}  // namespace engine
