// The pursuer behind the raft: it swims closer the slower the raft sails, strikes a raft that has
// fallen to its least speed, and swallows it if the raft is in its mouth while the bite is on.
#pragma once

#include <array>
#include <string>

#include "engine/core/Vector3.h"
#include "engine/routine/IRoutine.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "game/framework/BaseComponent.h"
#include "game/framework/Events.h"
#include "game/player/IWhaleVelocity.h"

namespace engine {
class Animator;
class AudioClip;
class AudioMixerGroup;
class Collider;
class Transform;
}  // namespace engine

namespace game {

class Collidable;
class IFloatableParticles;
class IIcebergWatch;
class IMilestoneProgress;
class Raft;

class Whale : public BaseComponent, public IWhaleVelocity {
public:
    static constexpr std::array<int, 5> EventTypes = {
        Events::Game::Start, Events::Game::Retry, Events::Game::GameOver,
        Events::World::SpawnMilestone, Events::World::EndMilestone};

    // Animator parameters.
    static constexpr const char* AttackParameter = "Attack";
    static constexpr const char* ResetParameter = "Reset";
    static constexpr const char* CrashedParameter = "Crashed";
    static constexpr const char* DidDestroyParameter = "DidDestroy";

    // Designer-set.
    IFloatableParticles* Particles = nullptr;
    // Where it swims while the raft sails at the scaled minimum velocity, and at MaxVelocity.
    engine::Vector3 MinVelocityPosition{};
    engine::Vector3 MaxVelocityPosition{};
    // Units per second.
    float SwimVelocity = 0.0f;
    // Raft velocities that map to the two positions; MinVelocity grows with the difficulty.
    float MinVelocity = 0.0f;
    float MaxVelocity = 0.0f;
    engine::Animator* Animator = nullptr;
    std::string SplashParticleKey;
    std::string RippleParticleKey;
    engine::Vector3 SplashParticleOffset{};
    engine::Vector3 RippleParticleOffset{};
    // Where on the sea the whale swims, which the particle offsets start from; the whale's own
    // place when none is set.
    const engine::Transform* SurfacePoint = nullptr;
    // Seconds between an end (of an attack, a milestone, a start) and the whale coming back.
    float EmergeDelay = 0.0f;
    engine::Vector3 AvoidIcebergOffset{};
    // The hit object's collider and collidable: the bite is on only from the attack's peak to
    // its end.
    engine::Collider* Collider = nullptr;
    game::Collidable* Collidable = nullptr;
    const engine::AudioMixerGroup* AudioGroup = nullptr;
    const engine::AudioClip* WhipSound = nullptr;
    const engine::AudioClip* SplashSound = nullptr;
    const engine::AudioClip* GrowlSound = nullptr;

    // Scene references: the raft it hunts, and what tells it of milestones and icebergs (none
    // reads as no milestone and no iceberg).
    const Raft* Character = nullptr;
    const IMilestoneProgress* Milestones = nullptr;
    const IIcebergWatch* Icebergs = nullptr;

    // Kept.
    bool HasAttacked = true;
    bool DidDestroyCharacter = false;
    engine::Yield WaitEmerge{};
    // The current target position.
    engine::Vector3 position{};

    float ScaledMinVelocity() const override;
    float ScaledMaxVelocity() const { return MaxVelocity; }
    bool IsEmerging() const { return IsRunning(_emergeRoutine); }
    // From the moment it sets off on an attack until the attack ends (what a player sees coming).
    bool IsLunging() const { return _lunging; }

    void OnCreate() override;
    void SubscribeEvents() override;
    void OnEvent(int eventName, const Payload& data) override;
    void OnFixedStep() override;

    // Brings the whale back (also when the wave lessons are learned).
    void Emerge();
    void Submerge();
    void StopEmerge();
    void OnCollided();

    // The moments of its animations.
    void OnAttackStart();
    void OnAttackPeak();
    void OnHitWater();
    void OnTailWhip();
    void OnAttackEnd();
    void OnSplash();
    void OnResetFinish();

private:
    bool _lunging = false;
    bool IcebergOnScreen() const;
    bool CanAttack(float characterVelocity) const;
    void StartEmerge();
    engine::Routine EmergeAfterDelay();
    void SetCollider(bool enabled);
    void PlaySound(const engine::AudioClip* clip) const;
    void Splash(const engine::Vector3& offset) const;
    void Ripple(const engine::Vector3& offset) const;
    engine::Vector3 ParticleOrigin() const;

    engine::RoutineHandle _emergeRoutine{};
};

}  // namespace game
