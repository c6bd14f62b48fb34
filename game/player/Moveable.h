// Scrolls a world object along a direction at a share of the world's scroll speed plus its own
// speed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace game {

class Moveable : public engine::Component {
public:
    float WorldVelocityFactor = 1.0f;
    float Velocity = 0.0f;
    engine::Vector3 Direction{1.0f, 0.0f, 0.0f};
    static constexpr engine::Vector3 DefaultDirection{1.0f, 0.0f, 0.0f};

    void OnFixedStep() override;
};

}  // namespace game
