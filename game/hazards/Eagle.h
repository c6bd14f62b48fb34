// The eagle: flies in, waits, and swoops through the raft's path when a wave is about to lift the
// raft into it, judged for close calls and avoidance from the swoop to the end of its climb.
#pragma once

#include "engine/core/Vector3.h"
#include "engine/routine/Routine.h"
#include "game/framework/Enums.h"
#include "game/framework/KeyedPoolable.h"
#include "game/spawning/ISpawnedEagle.h"

namespace engine {
class Animator;
class AudioClip;
class AudioMixerGroup;
}  // namespace engine

namespace game {

class Collidable;
class IWarningMarkers;

class Eagle : public KeyedPoolable, public ISpawnedEagle {
public:
    static constexpr const char* AttackingParameter = "Attacking";
    // The body turns to its end pose within this many seconds of the swoop, however long it is.
    static constexpr float SwoopTurnDuration = 0.7f;
    static constexpr float WarningOffset = 6.0f;

    // Designer-set.
    engine::Animator* Animator = nullptr;
    float SwimVelocity = 1.0f;
    float StartAttackVelocity = 1.0f;
    float AttackVelocity = 1.0f;
    engine::Vector3 SpawnPosition{};
    engine::Vector3 SpawnRotation{};
    engine::Vector3 WaitPosition{};
    engine::Vector3 ExitPosition{};
    engine::Vector3 AttackRotation{};
    engine::Vector3 AttackStartPosition{};
    engine::Vector3 AttackEndRotation{};
    engine::Vector3 AttackEndPosition{};
    engine::Vector3 AttackExitPosition{};
    game::Collidable* Collidable = nullptr;
    const engine::AudioMixerGroup* AudioGroup = nullptr;
    const engine::AudioClip* AttackSound = nullptr;
    int Warnings = 0;
    // Scene reference; without it no marker is shown and none is counted.
    IWarningMarkers* WarningMarkers = nullptr;

    // Kept.
    Enums::AttackState State = Enums::AttackState::Exited;
    KeyedPoolable* Warning = nullptr;

    void OnCreate() override;

    // Routines; the schedule starts them on the run controller. The swoop ends heightOffset above
    // AttackEndPosition.
    Enums::AttackState GetAttackState() const override { return State; }
    engine::Routine DoSpawn() override;
    engine::Routine DoAttack(engine::Vector3 heightOffset) override;
    engine::Routine DoExit() override;
    // Seconds from the wait position to the end of the swoop.
    float EstimateTimeToAttack() const override;
};

}  // namespace game
