// Velocity limits of the world's scroll speed, in units per second.
#pragma once

namespace game {

struct WorldConfig {
    float InitialVelocityOffset = 0.0f;
    float MaxVelocity = 0.0f;
    float MinVelocity = 0.0f;

    float InitialVelocity() const { return MinVelocity + InitialVelocityOffset; }
};

}  // namespace game
