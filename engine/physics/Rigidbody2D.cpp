/*
 * Registers a 2D body with its scene's PhysicsWorld and reads its position from the transform,
 * leaving out z, not from the solver's _position.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody2D::~Rigidbody2D() {
    if (_world) _world->Remove(*this);
}

Vector2 Rigidbody2D::Position() const {
    Vector3 p = transform().Position();
    return {p.x, p.y};
}

void Rigidbody2D::OnCreate() {
    if (_world) return;
    _world = &scene().System<PhysicsWorld>();
    _world->Add(*this);
}

}  // namespace engine
