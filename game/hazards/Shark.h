// The shark: swims in, waits, and leaps across the raft's lane when its schedule says so, judged
// for close calls and avoidance while it leaps.
#pragma once

#include "engine/core/Vector3.h"
#include "engine/routine/Routine.h"
#include "game/framework/Enums.h"
#include "game/framework/KeyedPoolable.h"
#include "game/spawning/ISpawnedShark.h"

namespace engine {
class Animator;
class AudioClip;
class AudioMixerGroup;
}  // namespace engine

namespace game {

class Collidable;
class IFloatableParticles;
class IWarningMarkers;

class Shark : public KeyedPoolable, public ISpawnedShark {
public:
    static constexpr const char* AttackParameter = "Attack";
    // The body turns to its end pose within this many seconds of the leap, however long it is.
    static constexpr float LeapTurnDuration = 0.7f;
    static constexpr float WarningOffset = 6.0f;
    static constexpr short ExitSplashParticles = 140;
    static constexpr short EnterSplashParticles = 240;
    static constexpr short EnterRippleParticles = 100;

    // Designer-set.
    engine::Animator* Animator = nullptr;
    IFloatableParticles* Particles = nullptr;
    float SwimVelocity = 1.0f;
    float StartAttackVelocity = 1.0f;
    float AttackVelocity = 1.0f;
    int Warnings = 0;
    engine::Vector3 SpawnPosition{};
    engine::Vector3 SpawnRotation{};
    engine::Vector3 WaitPosition{};
    engine::Vector3 SubmergePosition{};
    engine::Vector3 AttackRotation{};
    engine::Vector3 AttackStartPosition{};
    engine::Vector3 AttackEndRotation{};
    engine::Vector3 AttackEndPosition{};
    engine::Vector3 SplashParticleOffset{};
    engine::Vector3 RippleParticleOffset{};
    game::Collidable* Collidable = nullptr;
    const engine::AudioMixerGroup* AudioGroup = nullptr;
    const engine::AudioClip* GrowlSound = nullptr;
    const engine::AudioClip* SplashSound = nullptr;
    // Scene reference; without it no marker is shown and none is counted.
    IWarningMarkers* WarningMarkers = nullptr;

    // Kept.
    Enums::AttackState State = Enums::AttackState::Exited;
    KeyedPoolable* Warning = nullptr;

    void OnCreate() override;

    // Routines; the schedule starts them on the run controller.
    Enums::AttackState GetAttackState() const override { return State; }
    engine::Routine DoSpawn() override;
    engine::Routine DoAttack() override;
    engine::Routine DoSubmerge() override;
    // Seconds an attack started now takes to bring the shark to this z (the raft's lane).
    float EstimateTimeToZPosition(float zPosition) const override;

    // Animation events of the leap: the body leaves and re-enters the water.
    void OnExitWater();
    void OnEnterWater();
};

}  // namespace game
