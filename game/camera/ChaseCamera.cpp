/*
 * Runs a small vertical motion model in the fixed step. Game state, raft height and wave height
 * select a target height, a speed limit and an acceleration; the chased point then speeds up,
 * coasts into a brake or rests. Separately, the offsets for speed, height, drag and milestone are
 * summed and approached at a limited rate, and the transform receives point plus offset. Velocity,
 * offset and CurrentDragOffset carry over from step to step, so GetDragOffset, which advances its
 * value, belongs in the step once.
 */
#include "game/camera/ChaseCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/camera/IChaseCameraReaders.h"
#include "game/camera/IChaseTarget.h"
#include "game/framework/MathfExtensions.h"
#include "game/ocean/WaveManager.h"
#include "game/world/WorldManager.h"

namespace game {

using engine::Vector3;
using Enums::GameState;
using MathfExtensions::Clamp01;
using MathfExtensions::Normalize;

namespace {

// Below this speed a braking chase stops.
constexpr float kStopVelocity = 0.1f;
// The raft counts as buried once it is this far below the surface, and the drag offset reaches
// its full speed this much deeper.
constexpr float kBuriedDepth = 2.0f;
constexpr float kBuriedDepthRange = 10.0f;

// Moves current towards target by at most maxDistance along the straight line, never past it.
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    const Vector3 d = target - current;
    const float length = d.Magnitude();
    // The zero test keeps the division defined even for a negative maxDistance.
    if (length <= maxDistance || length == 0.0f) return target;
    return current + d * (maxDistance / length);
}

GameState CurrentGameState() {
    return WorldManager::Instance ? WorldManager::Instance->GameState : GameState::Loading;
}

// Where the world's speed lies between its minimum and maximum, clamped to [0, 1].
float SpeedFraction() {
    const WorldManager* world = WorldManager::Instance;
    if (!world) return 0.0f;
    const float span = world->Config.MaxVelocity - world->Config.MinVelocity;
    // Written as a negated comparison so that a NaN span is turned away too. With limits 10 and
    // 30, a speed of 15 gives 0.25.
    if (!(span > 0.0f)) return 0.0f;
    return Clamp01((world->CharacterVelocity() - world->Config.MinVelocity) / span);
}

}  // namespace

void ChaseCamera::OnCreate() {
    BaseComponent::OnCreate();
    if (Camera) Camera->PerspectiveTransparencySort = true;
    // The offset is still zero here, so the point alone is the camera's place.
    position = StartTarget;
    transform().SetLocalPosition(position);
}

bool ChaseCamera::RaftDrowned() const {
    return Target && Target->ChaseCharacterState() == Enums::CharacterState::Drowned;
}

float ChaseCamera::HeightFraction(float y) const {
    // MinHeight and MaxHeight must differ, since their difference is the divisor.
    return Clamp01((y - MinHeight) / (MaxHeight - MinHeight));
}

Vector3 ChaseCamera::HeightOffset(float y) const {
    return Vector3::Lerp(MinHeightOffset, MaxHeightOffset, HeightFraction(y));
}

float ChaseCamera::GetTargetHeight(float waveHeight, float characterHeight) const {
    switch (CurrentGameState()) {
        case GameState::Loading:
        case GameState::Spawning:
            return SpawnTarget.y;
        case GameState::GameOver:
            return GameOverTarget.y;
        case GameState::Playing:
            break;
    }
    // Tested before the raft's height, otherwise the camera would follow a drowned raft below
    // zero.
    if (RaftDrowned()) return 0.0f;
    if (characterHeight < 0.0f) return characterHeight;
    // Aims midway between wave and raft, lowered by the dead zone but not below zero: wave 6, raft
    // 4 and Deadzone 1 give 4. An iceberg on screen caps this at half its height, so one of height
    // 6 lowers the result to 3.
    float height = std::max(0.0f, (waveHeight + characterHeight) * 0.5f - Deadzone);
    if (Readers && Readers->IcebergOnScreen()) {
        if (const engine::Transform* iceberg = Readers->GetIceberg())
            height = std::min(height, iceberg->LocalScale().y * 0.5f);
    }
    return height;
}

float ChaseCamera::GetMaxVelocity() const {
    switch (CurrentGameState()) {
        case GameState::Loading:
            return IntroVelocity;
        case GameState::Spawning:
            return SpawnVelocity;
        case GameState::Playing:
            // A raft that drowned while still in the Playing state falls through to the game-over
            // value, as in GetAcceleration.
            if (!RaftDrowned()) return MaxVelocity;
            break;
        case GameState::GameOver:
            break;
    }
    return GameOverVelocity;
}

float ChaseCamera::GetAcceleration() const {
    switch (CurrentGameState()) {
        case GameState::Loading:
            return IntroAcceleration;
        case GameState::Spawning:
            return SpawnAcceleration;
        case GameState::Playing:
            if (!RaftDrowned()) return Acceleration;
            break;
        case GameState::GameOver:
            break;
    }
    return GameOverAcceleration;
}

Vector3 ChaseCamera::GetDragOffset() {
    // Unless the raft is alive, above height zero and buried deeply enough, the offset returns to
    // zero at DragCancelVelocity.
    Vector3 target{};
    float speed = DragCancelVelocity;
    if (Target && Target->ChaseCharacterState() == Enums::CharacterState::Alive) {
        const float depth = Target->ChaseDeltaPosition().y;
        if (Target->ChaseLocalPosition().y > 0.0f && depth > kBuriedDepth) {
            target = DragOffset;
            // The deeper the raft, the faster the offset grows: depth 7 gives (7 - 2) / 10, half
            // of DragOffsetVelocity.
            speed = DragOffsetVelocity * Clamp01((depth - kBuriedDepth) / kBuriedDepthRange);
        }
    }
    CurrentDragOffset =
        MoveTowards(CurrentDragOffset, target, std::fabs(speed) * engine::Time::FixedDeltaTime());
    return CurrentDragOffset;
}

void ChaseCamera::OnFixedStep() {
    if (!Target) return;
    const float dt = engine::Time::FixedDeltaTime();
    const Vector3 raft = Target->ChaseLocalPosition();

    const float characterHeight = std::max(MinCharacterHeight, raft.y);
    float waveHeight = 0.0f;
    if (WaveManager* waves = WaveManager::Instance)
        waveHeight = waves->GetWaveOffsetAtAbsolutePosition(raft + Lookahead).y;

    const float target = GetTargetHeight(waveHeight, characterHeight);
    const float maxVelocity = GetMaxVelocity();
    const float acceleration = GetAcceleration();

    const Vector3 speedOffset = Vector3::Lerp(MinSpeedOffset, MaxSpeedOffset, SpeedFraction());
    const float heightT = HeightFraction(characterHeight);
    Vector3 want = speedOffset + GetDragOffset();
    if (CurrentGameState() == GameState::Playing) {
        want += HeightOffset(characterHeight);
        if (Readers && Readers->InFrameCurrentMilestone()) want += MilestonePositionOffset;
    } else {
        // Outside play the respawn height sets this offset, so the raft's movement does not change
        // it; the tilt below still uses the raft's own height.
        want += HeightOffset(Target->ChaseSpawnPosition().y);
    }
    // Limits the rate, so a jump in the wanted offset, such as a milestone entering the frame,
    // becomes a slide.
    offset = MoveTowards(offset, want, OffsetVelocity * dt);

    transform().SetLocalEulerAngles(
        Vector3::Lerp(MinHeightRotationOffset, MaxHeightRotationOffset, heightT));

    const float d = target - position.y;
    float v = velocity;
    // Three cases: rest near the target, brake, or accelerate towards it. Braking starts when the
    // stopping distance v * v / (2 * acceleration) matches the remaining distance within
    // ChaseLimit: speed 4 and acceleration 2 need 4 units, so with a limit of 0.5 a target 4.1
    // away triggers it.
    if (std::fabs(d) <= ChaseLimit && v == 0.0f) {
        v = 0.0f;
    } else if (v != 0.0f && Normalize(d) == Normalize(v) &&
               std::fabs(v * v / (2.0f * acceleration * Normalize(v)) - d) < ChaseLimit) {
        // Braking now would stop the camera close to its target. A brake stops, it never turns
        // the camera round: one that would carry it through zero leaves it at rest.
        const float braked = v - acceleration * Normalize(v) * dt;
        v = std::fabs(braked) < kStopVelocity || Normalize(braked) != Normalize(v) ? 0.0f : braked;
    } else {
        // After an overshoot this first slows the camera and then turns it back.
        v += acceleration * Normalize(d) * dt;
    }
    // The limit belongs to the current state, so a change to a slower state cuts the speed at
    // once. It must not be negative, because std::clamp needs ordered bounds.
    velocity = std::clamp(v, -maxVelocity, maxVelocity);

    position.y += velocity * dt;
    if (position.y < MinPosition.y) {
        // The floor holds the chased point, so it is no longer moving down.
        position.y = MinPosition.y;
        velocity = std::max(velocity, 0.0f);
    }
    // The floor applies before the offset is added, so the camera object itself may sit lower than
    // MinPosition.y.
    transform().SetLocalPosition(position + offset);
}

}  // namespace game
