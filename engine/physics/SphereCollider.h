// A sphere collider of `Radius` around `Center`, scaled by the object's largest scale axis.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(Shape::Sphere) {}

    float Radius = 0.5f;

    Vector3 WorldCenter() const;
    float WorldRadius() const;
    Bounds GetBounds() const override;
};

}  // namespace engine
