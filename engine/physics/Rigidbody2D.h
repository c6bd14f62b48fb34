// A 2D point body in the world's x-y plane: forces, gravity and drag move it; joints hold it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

class PhysicsWorld;

class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;

    float Mass = 1.0f;
    float GravityScale = 1.0f;
    // Share of the velocity lost per second.
    float Drag = 0.0f;
    // A kinematic body follows its transform and is never pushed by forces or joints.
    bool IsKinematic = false;
    // World units per second.
    Vector2 Velocity{};

    // A force for the next fixed step (forces added in one step add up).
    void AddForce(const Vector2& force) { _force += force; }
    const Vector2& PendingForce() const { return _force; }
    Vector2 Position() const;

    void OnCreate() override;

private:
    friend class PhysicsWorld;

    PhysicsWorld* _world = nullptr;
    Vector2 _force{};
    Vector2 _start{};
    Vector2 _position{};
};

}  // namespace engine
