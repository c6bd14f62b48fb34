// The raft's defeats (crash, drowning, the whale's pull), the whale's catch test and the respawn.
#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/physics/Cloth.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "game/creatures/Collidable.h"
#include "game/framework/EventManager.h"
#include "game/ocean/WaveData.h"
#include "game/ocean/WaveManager.h"
#include "game/player/IFloatableParticles.h"
#include "game/player/IWhaleVelocity.h"
#include "game/player/Raft.h"
#include "game/world/WorldManager.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;
using Enums::CharacterState;
using Enums::CollidableType;
using Enums::DefeatReason;

namespace {

constexpr float kRadToDeg = 57.29578f;
// The start wave's crest must be this close ahead before the raft is put on it.
constexpr float kSpawnCrestDistance = 5.0f;

// Sends a defeat event with its reason as the payload; the defeat routines use it for both Defeat
// and GameOver.
void FireGlobal(int eventName, DefeatReason reason) {
    EventManager::Global()->Fire(eventName, Payload(reason));
}

}  // namespace

// Maps what was hit to the reason the events carry. Whale and Collectable fall to None: the
// whale's pull names its own reason, and a collectable defeats nobody.
DefeatReason Raft::DefeatReasonOf(CollidableType type) {
    switch (type) {
        case CollidableType::Bomb:
            return DefeatReason::Bomb;
        case CollidableType::Shark:
            return DefeatReason::Shark;
        case CollidableType::Iceberg:
            return DefeatReason::Iceberg;
        case CollidableType::Pentapus:
            return DefeatReason::Pentapus;
        case CollidableType::Stingray:
            return DefeatReason::Stingray;
        case CollidableType::Eagle:
            return DefeatReason::Eagle;
        default:
            return DefeatReason::None;
    }
}

// Sets the same parameter on the sailor and the raft body, so the two controllers change state
// together; either animator may be absent.
void Raft::SetAnimatorBool(const char* name, bool value) {
    if (SailorAnimator) SailorAnimator->SetBool(name, value);
    if (RaftAnimator) RaftAnimator->SetBool(name, value);
}

void Raft::StopBreathing() {
    if (BreatheParticles) BreatheParticles->Stop();
}

// Sorts a contact into a crash, the whale's pull or a mere touch. Contacts count only while the
// raft is Alive, so one during a defeat or before the respawn ends is ignored, and during a
// milestone only collidables marked for it count.
void Raft::OnTriggerEnter(engine::Collider& other) {
    Collidable* collidable = other.gameObject().GetComponent<Collidable>();
    if (!collidable || CharacterState != CharacterState::Alive) return;
    if (MilestoneInProgress() && !collidable->CollideDuringMilestone) return;
    switch (collidable->CollidableType) {
        case CollidableType::Bomb:
        case CollidableType::Shark:
        case CollidableType::Iceberg:
        case CollidableType::Pentapus:
        case CollidableType::Stingray:
        case CollidableType::Eagle: {
            const Vector3 p = transform().Position();
            // The hit point lies one unit from the raft towards the other object: with the raft at
            // (0, 0, 0) and the other at (3, 4, 0) it is (0.6, 0.8, 0).
            const Vector3 point = p + (other.transform().Position() - p).Normalized();
            _defeatRoutine = StartRoutine(Crash(point, collidable->CollidableType));
            PlayHitSound();
            break;
        }
        case CollidableType::Whale:
            DestroyRaft(*collidable);
            break;
        case CollidableType::Collectable:
            break;
    }
    // Reached by each type handled above, collectables included, so the object hit can react in
    // its own way.
    collidable->LocalEventManager()->Fire(Events::Collidable::Collided);
}

// Plays a crash from the Defeat event to GameOver. GameOver waits for the world to slow down;
// without a WorldManager it follows at once.
engine::Routine Raft::Crash(Vector3 point, CollidableType type) {
    const DefeatReason reason = DefeatReasonOf(type);
    FireGlobal(Events::Game::Defeat, reason);
    StopBreathing();
    // Arms both splash latches, so each part can splash the first time TrackCrashedPart finds it
    // under the surface.
    TrackCrashedRaft = TrackCrashedSailor = true;
    CharacterState = CharacterState::Crashed;
    if (Particles) Particles->SpawnHitParticles(point);
    SetAnimatorBool(CrashAnimationParameter, true);
    // Clears the ride's tilt from the body, so the crash animation plays from an upright pose.
    if (Body) Body->SetLocalRotation(Quaternion::Identity());
    if (WorldManager::Instance) co_await WorldManager::Instance->DoSlowToMinVelocity(1.5f);
    FireGlobal(Events::Game::GameOver, reason);
}

// Makes one splash each time a thrown part enters the water. The latch is armed while the part may
// splash; going under fires the splash and disarms it, and it is armed again once the part is more
// than 1 unit above the surface. That gap keeps a part bobbing at the surface from splashing over
// and over.
void Raft::TrackCrashedPart(engine::Transform& part, bool& latch, short count, float velocity) {
    const Vector3 p = part.Position();
    const float s = SurfaceHeightAt(p);
    if (latch && s > p.y) {
        latch = false;
        // The water's slope in degrees, from the height 2 units further along x: a rise of 1 gives
        // atan(0.5), about 26.6 degrees.
        const float slope =
            std::atan((SurfaceHeightAt(p + Vector3{2.0f, 0.0f, 0.0f}) - s) / 2.0f) * kRadToDeg;
        if (Particles) Particles->SpawnCrashParticles({p.x, s, p.z}, slope, count);
        if (SoundConfig) PlaySplashSound(SoundConfig->ExitWaterSound.Clip, velocity);
    }
    if (!latch && p.y - s > 1.0f) latch = true;
}

// Plays the drowning: the raft stops at once, and GameOver follows when the world has slowed down.
engine::Routine Raft::Drown() {
    FireGlobal(Events::Game::Defeat, DefeatReason::Drown);
    Velocity = 0.0f;
    StopBreathing();
    CharacterState = CharacterState::Drowned;
    SetAnimatorBool(DrownAnimationParameter, true);
    if (Body) Body->SetLocalRotation(Quaternion::Identity());
    // The sail is set upright as well as the body, so no glide or nose angle is left under the
    // drowned pose.
    if (SailPivot) SailPivot->SetLocalRotation(Quaternion::Identity());
    Vector3 p = transform().LocalPosition();
    // Puts the raft at height 0 and keeps its x and z.
    p.y = 0.0f;
    transform().SetLocalPosition(p);
    if (WorldManager::Instance) co_await WorldManager::Instance->DoSlowToMinVelocity(2.0f);
    FireGlobal(Events::Game::GameOver, DefeatReason::Drown);
}

// Starts the whale's pull. The state leaves Alive before the routine starts, so a second call
// finds the raft no longer Alive and does nothing.
void Raft::DestroyRaft(Collidable& collidable) {
    if (CharacterState != CharacterState::Alive) return;
    CharacterState = CharacterState::Vulnerable;
    _defeatRoutine = StartRoutine(Pull(&collidable.transform()));
}

// Carries the raft along as a child of the whale for DestroyWait, then frees it and parks it at
// DestroyPosition.
engine::Routine Raft::Pull(engine::Transform* carrier) {
    FireGlobal(Events::Game::Defeat, DefeatReason::Whale);
    transform().SetParent(carrier, true);
    // Started but not awaited: the slow-down runs beside the pull, and the wait below sets how
    // long the pull lasts.
    if (WorldManager::Instance) StartRoutine(WorldManager::Instance->DoSlowToMinVelocity(1.5f));
    co_await DestroyWait;
    // Detached before the rotation and position are set, as both are local values and would
    // otherwise be relative to the whale.
    transform().SetParent(nullptr, true);
    transform().SetLocalRotation(Quaternion::Identity());
    CharacterState = CharacterState::Dead;
    if (CharacterConfig) transform().SetLocalPosition(CharacterConfig->DestroyPosition);
    FireGlobal(Events::Game::GameOver, DefeatReason::Whale);
}

// True while the raft is slow, in either direction, and strictly inside the height band. With a
// band from -1 to 2, a height of 2 is already outside.
bool Raft::IsVulnerable() const {
    if (CharacterState != CharacterState::Alive || !CharacterConfig) return false;
    const float y = transform().LocalPosition().y;
    return std::fabs(Velocity) < CharacterConfig->VulnerableVelocity &&
           CharacterConfig->VulnerableMinHeight < y && y < CharacterConfig->VulnerableMaxHeight;
}

float Raft::RunCharacterHeight() const {
    return transform().LocalPosition().y;
}

engine::Vector3 Raft::RunCharacterPosition() const {
    return transform().Position();
}

void Raft::OnRespawn() {
    // A respawn replaces any defeat or respawn still playing out, so neither can fire late into
    // the new run.
    StopRoutine(_defeatRoutine);
    // The old respawn must stop too, or two routines would move the raft and Spawned could fire
    // twice.
    StopRoutine(_respawnRoutine);
    _respawnRoutine = StartRoutine(Respawn());
}

// Brings the raft back in stages: park it and clear the defeat, bring the world up to speed, wait
// for a start wave, then place it and hand over control. The state stays Dead until the last
// stage, so contacts do not count in between. Without a character config it ends at once and
// changes nothing.
engine::Routine Raft::Respawn() {
    if (!CharacterConfig) co_return;
    CharacterState = CharacterState::Dead;
    // The defeat may have been cut short during the whale's pull, with the raft still its child;
    // it must be free before a local position is set.
    transform().SetParent(nullptr, true);
    transform().SetLocalPosition(CharacterConfig->DestroyPosition);
    SetAnimatorBool(CrashAnimationParameter, false);
    SetAnimatorBool(DrownAnimationParameter, false);
    StopBreathing();
    WorldManager* world = WorldManager::Instance;
    if (IsRunning(VelocityOverrideRoutine)) {
        StopRoutine(VelocityOverrideRoutine);
        // An override left in force would hold the speed and the ramp below would never end.
        if (world) world->ClearOverrideVelocity();
    }

    if (world) {
        // A target above the world's top speed could never be reached.
        const float target = std::min(
            (Whale ? Whale->ScaledMinVelocity() : 0.0f) + world->Config.InitialVelocityOffset,
            world->Config.MaxVelocity);
        // Adds speed frame by frame until the target is reached. A whale speed of 8 plus an offset
        // of 3 aims at 11, but a top speed of 10 caps the target at 10.
        while (world->CharacterVelocity() < target) {
            world->ModifyVelocity(CharacterConfig->RespawnAcceleration * engine::Time::DeltaTime());
            co_await engine::Yield::NextFrame();
        }
    }

    // The cloak is switched off and its stored motion cleared before the jump to the spawn point,
    // which it would otherwise take for a huge movement.
    if (Cloak) {
        Cloak->ClearTransformMotion();
        Cloak->gameObject().SetActive(false);
    }

    // Checks once a frame for a start wave that is near enough. A crest 6 units ahead waits, one
    // at 5 is taken, and so is one already behind, as its difference is negative.
    for (;;) {
        WaveData* start = WaveManager::Instance ? WaveManager::Instance->GetStartWave() : nullptr;
        if (start &&
            start->WavePeakPosition.x - transform().LocalPosition().x <= kSpawnCrestDistance) {
            // The flag bodies are children of the raft just for the jump, so they move with it and
            // do not stretch across the distance.
            if (FlagBodies) FlagBodies->SetParent(&transform(), true);
            transform().SetLocalPosition(CharacterConfig->SpawnPosition +
                                         Vector3{0.0f, start->WaveDimension.y, 0.0f});
            if (FlagBodies) FlagBodies->SetParent(nullptr, true);
            // Riding values left from the last run are cleared before the state turns Alive.
            TargetBodyAngle = 0.0f;
            Velocity = 0.0f;
            BodyAngle = 0.0f;
            GravityFactor = 1.0f;
            HasTargetBodyAngle = false;
            IsTapHolding = false;
            PlayerHasControl = true;
            if (Body) Body->SetLocalRotation(Quaternion::Identity());
            CharacterState = CharacterState::Alive;
            if (Cloak) Cloak->gameObject().SetActive(true);
            // Fired last, so listeners find the raft placed, reset and Alive.
            EventManager::Global()->Fire(Events::Game::Spawned);
            co_return;
        }
        co_await engine::Yield::NextFrame();
    }
}

}  // namespace game
