// A bird on the wing: it keeps its height above the waves (and above an iceberg ahead) by
// climbing and diving; its travel along the course comes with the world.
#pragma once

#include "game/framework/KeyedPoolable.h"

namespace engine {
class Animator;
}

namespace game {

class Bird : public KeyedPoolable {
public:
    static constexpr const char* VelocityParameter = "Velocity";

    // Designer-set. MinHeight and WaveClearance are drawn per bird when it is spawned.
    float MinHeight = 2.0f;
    // Distance ahead along +x at which the wave is sampled.
    float Lookahead = 2.0f;
    float WaveClearance = 1.0f;
    // Limits of the vertical velocity; MinVelocity (below 0) is the diving limit.
    float MaxVelocity = 4.0f;
    float MinVelocity = -3.0f;
    float ClimbAccelerationFactor = 1.0f;
    float MinClimbAcceleration = 2.0f;
    float MaxClimbAcceleration = 10.0f;
    // Added per second while rising above the clearance (below 0 to slow the climb).
    float ClimbDecceleration = -6.0f;
    // Added per second while falling above the clearance (below 0 to dive).
    float DiveAcceleration = -1.5f;
    // Body angles (degrees about z) at full climb (MinAngle) and full dive (MaxAngle).
    float MaxAngle = -20.0f;
    float MinAngle = 20.0f;
    // Degrees per second.
    float RotationSpeed = 90.0f;

    // Kept.
    float BodyAngle = 0.0f;
    float Velocity = 0.0f;
    // The object's animator, found when created; may be absent.
    engine::Animator* Animator = nullptr;

    void OnCreate() override;
    // A bird taken from its pool starts level and still.
    void Activate() override;
    void OnFixedStep() override;

    // One flight step of dt seconds.
    void Fly(float dt);
};

}  // namespace game
