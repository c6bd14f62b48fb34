// The pickups' models in moving parts: a gull whose wings beat from the shoulders. Sizes in world
// units; x forward (the direction of travel), y up, z to the bird's left.
#pragma once

#include <memory>

#include "engine/core/Vector3.h"

namespace engine {
class Mesh;
}

namespace game {

class CreatureModels {
public:
    // Body, head, beak, eyes and tail; origin at the body's centre.
    static std::shared_ptr<engine::Mesh> BirdBody();
    // One wing spread along +z (side 1) or -z (side -1); origin at its shoulder, so a turn about
    // x beats it.
    static std::shared_ptr<engine::Mesh> BirdWing(float side);
    // Where each shoulder sits on the body (z mirrored for the other side).
    static constexpr engine::Vector3 BirdShoulder{0.0f, 0.05f, 0.055f};
};

}  // namespace game
