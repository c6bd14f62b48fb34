// Queries in the world's x-y plane (the plane the game is played in) against a scene's colliders:
// boxes cast as their world rectangle, spheres as their circle.
#pragma once

#include <limits>

#include "engine/core/Vector2.h"

namespace engine {

class Scene;
class Collider;

struct RaycastHit2D {
    Collider* collider = nullptr;
    Vector2 point{};
    Vector2 normal{};
    float distance = 0.0f;

    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    // The nearest active collider along the ray within `distance`; a ray that starts inside a
    // shape hits it at its origin. The direction need not be of unit length.
    static RaycastHit2D Raycast(const Scene& scene, Vector2 origin, Vector2 direction,
                                float distance = std::numeric_limits<float>::infinity(),
                                bool hitTriggers = true);
};

}  // namespace engine
