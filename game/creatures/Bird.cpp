/*
 * Steers a bird vertically over the waves, leaving x and z as they are. Each step compares its
 * height with the sea below and at a point ahead, turns the clearance into a change of Velocity,
 * and derives the body's tilt and the animator's parameter from that speed. Velocity and BodyAngle
 * persist between steps and are cleared on activation, so a reused bird starts level and at rest.
 */
#include "game/creatures/Bird.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/framework/Poolable.h"
#include "game/ocean/WaveManager.h"
#include "game/world/WorldManager.h"

namespace game {

using engine::Vector3;

namespace {

float Lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

Vector3 WaveOffsetAt(const Vector3& position) {
    return WaveManager::Instance ? WaveManager::Instance->GetWaveOffsetAtAbsolutePosition(position)
                                 : Vector3{};
}

}  // namespace

void Bird::OnCreate() {
    Animator = gameObject().GetComponentInChildren<engine::Animator>(true);
    KeyedPoolable::OnCreate();
}

void Bird::Activate() {
    KeyedPoolable::Activate();
    BodyAngle = 0.0f;
    Velocity = 0.0f;
}

void Bird::OnFixedStep() {
    Fly(engine::Time::FixedDeltaTime());
}

void Bird::Fly(float dt) {
    Vector3 position = transform().LocalPosition();
    const Vector3 here = WaveOffsetAt(position);
    const Vector3 aheadPoint = position + Vector3{Lookahead, 0.0f, 0.0f};
    Vector3 ahead = WaveOffsetAt(aheadPoint);
    if (const Poolable* iceberg =
            WorldManager::Instance ? WorldManager::Instance->GetIceberg() : nullptr) {
        const engine::Transform& t = iceberg->transform();
        // The iceberg counts if the point ahead lies within its width: at x 10 with scale 4, from
        // 8 to 12. It can raise the surface ahead but not lower it.
        const float halfWidth = 0.5f * t.LocalScale().x;
        const float x = t.LocalPosition().x;
        if (aheadPoint.x >= x - halfWidth && aheadPoint.x <= x + halfWidth)
            ahead.y = std::max(ahead.y, 0.5f * t.LocalScale().y);
    }
    const Vector3& surface = ahead.y > here.y ? ahead : here;
    const float clearance = position.y - surface.y;

    float change = 0.0f;
    if (clearance < WaveClearance || position.y < MinHeight) {
        const float target = std::max(WaveClearance + here.y, MinHeight);
        // Climbs harder the further the bird is below its target: 2 units short with a factor of 4
        // gives the midpoint of both accelerations. Lerp clamps the fraction, so a bird already
        // above the target, warned by a high point ahead, still gets the minimum climb.
        const float fraction =
            ClimbAccelerationFactor > 0.0f ? (target - position.y) / ClimbAccelerationFactor : 1.0f;
        change = Lerp(MinClimbAcceleration, MaxClimbAcceleration, fraction) * dt;
    } else if (clearance > WaveClearance) {
        // Both values are added as they stand, so they must be negative to bring the bird down.
        change = dt * (Velocity > 0.0f ? ClimbDecceleration : DiveAcceleration);
    }
    Velocity = std::clamp(Velocity + change, MinVelocity, MaxVelocity);

    // Climbing tilts towards MinAngle and diving towards MaxAngle. Dividing by the limit of the
    // same sign keeps the fraction positive: -2 / -4 = 0.5.
    const float targetAngle =
        Velocity >= 0.0f
            ? Lerp(0.0f, MinAngle, MaxVelocity != 0.0f ? Velocity / MaxVelocity : 0.0f)
            : Lerp(0.0f, MaxAngle, MinVelocity != 0.0f ? Velocity / MinVelocity : 0.0f);
    const float maxTurn = RotationSpeed * dt;
    // Snaps when the rest is within one step's turn, so the angle does not swing around its
    // target.
    if (std::abs(targetAngle - BodyAngle) <= maxTurn)
        BodyAngle = targetAngle;
    else
        BodyAngle += targetAngle > BodyAngle ? maxTurn : -maxTurn;

    position.y += Velocity * dt;
    transform().SetLocalPosition(position);
    transform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, BodyAngle));
    if (Animator) Animator->SetFloat(VelocityParameter, Velocity);
}

}  // namespace game
