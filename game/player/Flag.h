// The raft's flag: a chain of 2D bodies pushed by a gusty wind, growing with the player's level
// and fluttering harder while the raft glides.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace engine {
class GameObject;
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace game {

class Floatable;

class Flag : public engine::Component {
public:
    // Designer-set.
    // Turned with the sail.
    engine::GameObject* FlagScale = nullptr;
    // The flag's segments, from the pole outwards.
    std::vector<engine::Rigidbody2D*> FlagBodies;
    // Segment scale at level 0 and at the last level.
    engine::Vector3 MinScale{1.0f, 1.0f, 1.0f};
    engine::Vector3 MaxScale{1.0f, 1.0f, 1.0f};
    // Scale change per second.
    float ScaleSpeed = 0.5f;
    engine::Vector3 ConstantForce{};
    // Range of the gust added to the steady wind.
    engine::Vector3 MinRandomForce{};
    engine::Vector3 MaxRandomForce{};
    float ForceChangeInterval = 0.5f;
    // Wind multiplier while the raft glides.
    float GlideForceBoost = 1.0f;
    // The raft whose gravity factor tells a glide, and its sail pivot.
    const Floatable* Character = nullptr;
    const engine::Transform* SailPivot = nullptr;

    // Kept: the scale starts at MinScale, the wind at ConstantForce.
    engine::Vector3 CurrentScale{1.0f, 1.0f, 1.0f};
    engine::Vector3 Force{};
    float LastForceChange = 0.0f;

    // The segment scale the stored player level asks for.
    engine::Vector3 GetScale() const;
    // How many levels there are; none known leaves the flag at its smallest.
    virtual int LevelCount() const { return 0; }

    void OnCreate() override;
    void OnFixedStep() override;
};

}  // namespace game
