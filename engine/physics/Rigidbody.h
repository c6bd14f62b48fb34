// A 3D body whose velocity moves its object in every fixed step.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace engine {

class PhysicsWorld;

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    // World units per second.
    Vector3 Velocity{};
    // A kinematic body is moved only by its transform; its velocity is not applied.
    bool IsKinematic = false;
    // Off by default: world objects scroll along a set velocity and must not fall.
    bool UseGravity = false;

    void OnCreate() override;

private:
    PhysicsWorld* _world = nullptr;
};

}  // namespace engine
