// The stingray: swims a fixed three-leg path of its own (in to a waiting point, across to an attack
// point, out to an exit point) and returns itself to its pool; lashes out when the raft hits it.
#pragma once

#include <array>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "game/framework/Events.h"
#include "game/framework/KeyedPoolable.h"

namespace engine {
class Animator;
class AudioClip;
class AudioMixerGroup;
}  // namespace engine

namespace game {

class Collidable;

class Mantaray : public KeyedPoolable {
public:
    static constexpr const char* AttackParameter = "Attack";
    static constexpr std::array<int, 1> EventTypes = {Events::Collidable::Collided};

    // Designer-set.
    engine::Animator* Animator = nullptr;
    const engine::AudioClip* AttackSound = nullptr;
    const engine::AudioMixerGroup* AudioGroup = nullptr;
    engine::Vector3 SpawnLocation{};
    engine::Vector3 WaitLocation{};
    engine::Vector3 AttackLocation{};
    engine::Vector3 ExitLocation{};
    game::Collidable* Collidable = nullptr;
    // Units per second of the first leg, and of the second and third.
    float SwimSpeed = 1.0f;
    float AttackSpeed = 1.0f;

    // Starts the path once the pooled activation has run.
    void Activate() override;
    void SubscribeEvents() override;
    void OnEvent(int eventName, const Payload& data) override;

    engine::Routine DoPath();

    // The heading of a leg towards `direction`: forward (+z) turned to it, then a quarter turn
    // back about y, so that the model's nose (+x) leads on a level leg.
    static engine::Quaternion LegRotation(const engine::Vector3& direction);

private:
    engine::RoutineHandle _path{};
};

}  // namespace game
