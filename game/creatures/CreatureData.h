// The designer records of the bomb, the bird and the fish (data/Collectables.json): how each is
// judged, how big its trigger is, what a pickup gives, and the bird's flight.
#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Vector3.h"
#include "game/framework/Enums.h"

namespace engine {
class RecordReader;
}

namespace game {

class Bird;
class Collectable;
class Collidable;

struct CollidableRecord {
    bool CheckCloseCall = false;
    float CloseCallDistance = 0.0f;
    float CloseCallTriggerPosition = 0.0f;
    bool FireAvoided = false;
    bool CollideDuringMilestone = false;
};

struct CollectableRecord {
    float Speed = 0.0f;
    std::string RewardText;
    std::string ParticleKey;
    std::string TextKey;
};

// One kind of object: its pool, its size and its trigger (a box in the model's space).
struct CreatureKind {
    std::string Key;
    // Copies made and parked before the first run.
    int Prewarm = 0;
    float ModelScale = 1.0f;
    engine::Vector3 ColliderCenter{};
    engine::Vector3 ColliderSize{1.0f, 1.0f, 1.0f};
    CollidableRecord Judging;
};

struct BirdFlight {
    float MinHeight = 2.0f;
    float Lookahead = 2.0f;
    float WaveClearance = 1.0f;
    float MaxVelocity = 4.0f;
    float MinVelocity = -3.0f;
    float ClimbAccelerationFactor = 1.0f;
    float MinClimbAcceleration = 2.0f;
    float MaxClimbAcceleration = 10.0f;
    float ClimbDecceleration = -6.0f;
    float DiveAcceleration = -1.5f;
    float MaxAngle = -20.0f;
    float MinAngle = 20.0f;
    float RotationSpeed = 90.0f;
    // Wing beats per second at full climb; the wings rest spread in a glide.
    float FlapRate = 3.0f;
};

// How a bomb rides the waves it drifts on: its height above the surface, and its sway in degrees
// and radians per second.
struct SurfaceRide {
    float Offset = 0.0f;
    float SwayAngle = 0.0f;
    float SwaySpeed = 1.0f;
};

struct CreatureData {
    CreatureKind Bomb;
    SurfaceRide BombRide;
    CreatureKind Bird;
    CreatureKind Fish;
    CollectableRecord BirdPickup;
    CollectableRecord FishPickup;
    BirdFlight Flight;
};

// Reads data/Collectables.json from `folder`; throws engine::DataError with one line naming the
// record and the field on a missing, unknown or mistyped field or a value out of range.
CreatureData LoadCreatureData(const std::filesystem::path& folder);

// One hazard's judging record, shared by every data file that describes a collidable.
CollidableRecord ReadCollidableRecord(const engine::RecordReader& r);
void ApplyCollidableRecord(const CollidableRecord& record, Enums::CollidableType type,
                           Collidable& collidable);
void ApplyCollectableRecord(const CollectableRecord& record, Enums::CollectableType type,
                            Collectable& collectable);
void ApplyBirdFlight(const BirdFlight& flight, Bird& bird);

}  // namespace game
