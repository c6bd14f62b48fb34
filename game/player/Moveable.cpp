/*
 * Advances the object's local position once per fixed step.
 */
#include "game/player/Moveable.h"

#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/world/WorldManager.h"

namespace game {

void Moveable::OnFixedStep() {
    // Direction is not normalized, so its length scales the speed; only a near-zero one is
    // replaced. World velocity 10, factor 0.5 and Velocity 2 give 7.
    engine::Vector3 dir = Direction.Magnitude() < 0.001f ? DefaultDirection : Direction;
    float worldVelocity = WorldManager::Instance ? WorldManager::Instance->WorldVelocity() : 0.0f;
    float speed = worldVelocity * WorldVelocityFactor + Velocity;
    transform().SetLocalPosition(transform().LocalPosition() +
                                 dir * (engine::Time::FixedDeltaTime() * speed));
}

}  // namespace game
