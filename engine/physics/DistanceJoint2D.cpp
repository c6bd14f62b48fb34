/*
 * Registers a 2D distance link with the scene's PhysicsWorld and tells it where the far end is and
 * how long the link is; the pulling happens there.
 */
#include "engine/physics/DistanceJoint2D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

DistanceJoint2D::~DistanceJoint2D() {
    if (_world) _world->Remove(*this);
}

Vector2 DistanceJoint2D::ConnectedPosition() const {
    return ConnectedBody ? ConnectedBody->Position() : ConnectedAnchor;
}

float DistanceJoint2D::WorldDistance() const {
    // The absolute value keeps a mirrored object from giving a negative length: Distance 0.5 at x
    // scale -2 is 1.
    float scale = Body ? std::abs(Body->transform().LossyScale().x) : 1.0f;
    return Distance * scale;
}

void DistanceJoint2D::OnCreate() {
    if (_world) return;
    if (!Body) Body = gameObject().GetComponent<Rigidbody2D>();
    _world = &scene().System<PhysicsWorld>();
    _world->Add(*this);
}

}  // namespace engine
