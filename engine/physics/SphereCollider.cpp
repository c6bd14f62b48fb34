/*
 * Derives the sphere's world-space centre, radius and box from the transform on each call, keeping
 * no cached copy.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

Vector3 SphereCollider::WorldCenter() const {
    return transform().TransformPoint(Center);
}

float SphereCollider::WorldRadius() const {
    Vector3 s = transform().LossyScale();
    // Scale (1, -3, 2) with Radius 0.5 gives 1.5; the absolute values keep a mirrored object's
    // radius from turning negative.
    return std::abs(Radius) * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
}

Bounds SphereCollider::GetBounds() const {
    float r = WorldRadius();
    return Bounds(WorldCenter(), Vector3{r, r, r} * 2.0f);
}

}  // namespace engine
