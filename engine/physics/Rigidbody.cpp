/*
 * Ties a 3D body to its scene's PhysicsWorld from creation to destruction; the world applies its
 * velocity.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::~Rigidbody() {
    if (_world) _world->Remove(*this);
}

void Rigidbody::OnCreate() {
    if (_world) return;
    _world = &scene().System<PhysicsWorld>();
    _world->Add(*this);
}

}  // namespace engine
