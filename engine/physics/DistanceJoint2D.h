// Keeps a 2D body at a set distance from another body (or a fixed world point): the links of a
// chain such as a flag.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

class DistanceJoint2D : public Component {
public:
    ~DistanceJoint2D() override;

    // The body held; the object's own body when left empty at creation.
    Rigidbody2D* Body = nullptr;
    // The other end; none holds the body to `ConnectedAnchor`, a fixed world point.
    Rigidbody2D* ConnectedBody = nullptr;
    Vector2 ConnectedAnchor{};
    // In the body's local units: a larger x scale of the body's object lengthens the link.
    float Distance = 1.0f;
    // Turns the body so that its local x axis points from the other end towards it.
    bool AlignBody = true;

    // The other end in the world.
    Vector2 ConnectedPosition() const;
    // The length of the link in world units.
    float WorldDistance() const;
    // False once the connected body has been destroyed: the link then holds nothing.
    bool Connected() const { return !_connectionLost; }

    void OnCreate() override;

private:
    friend class PhysicsWorld;

    PhysicsWorld* _world = nullptr;
    bool _connectionLost = false;
};

}  // namespace engine
