// The player's raft: the touch controls, the glide, the speed model, the sail and animators,
// mastery looks and the raft's part in milestones; its defeats and respawn are in RaftDefeat.cpp.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/routine/IRoutine.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "game/camera/IChaseTarget.h"
#include "game/framework/Events.h"
#include "game/player/Floatable.h"
#include "game/player/RaftConfigs.h"
#include "game/world/IRunCharacter.h"

namespace engine {
class Animator;
class Cloth;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

class Collidable;
class IMilestoneProgress;
class IWhaleVelocity;

class Raft : public Floatable, public IChaseTarget, public IRunCharacter {
public:
    static constexpr std::array<int, 4> EventTypes = {
        Events::World::StartMilestone, Events::World::EndMilestone, Events::Character::MasterGlide,
        Events::Character::MasterDive};
    // The surface must stand this far above the raft before a milestone lifts it with a tap.
    static constexpr float MilestoneLiftDepth = 3.0f;
    static constexpr float MilestoneCheckInterval = 0.2f;
    // Deeper than this the raft breathes bubbles.
    static constexpr float BreatheDepth = 4.0f;

    // Designer-set.
    engine::ParticleSystem* BreatheParticles = nullptr;
    std::string GlideMasteryParticlesKey;
    std::string DiveMasteryParticlesKey;
    const game::CharacterConfig* CharacterConfig = nullptr;
    const FloatableControlConfig* ControlConfig = nullptr;
    const game::VelocityConfig* MasterVelocityConfig = nullptr;
    const game::GravityConfig* MasterGravityConfig = nullptr;
    engine::Transform* SailPivot = nullptr;
    engine::Animator* SailorAnimator = nullptr;
    engine::Animator* RaftAnimator = nullptr;
    // Euler degrees.
    engine::Vector3 FloatSailPivotRotation{};
    engine::Vector3 MasteryParticlePosition{};
    engine::Transform* FlagBodies = nullptr;
    engine::Cloth* Cloak = nullptr;
    // Degrees per second.
    float PivotRotationSpeed = 90.0f;
    float MilestoneVelocity = 0.0f;
    bool ForceNoobMode = false;
    float SlipAngle = 0.0f;
    float SlipStart = 0.0f;
    float SlipEnd = 1.0f;
    std::vector<engine::GameObject*> BaseGliderObjects;
    std::vector<engine::GameObject*> MasterGliderObjects;
    std::vector<engine::GameObject*> BaseDiverObjects;
    std::vector<engine::GameObject*> MasterDiverObjects;
    // Whether a milestone is in progress, and the whale's least speed; none reads as no milestone
    // and a whale that asks for no speed.
    const IMilestoneProgress* Milestones = nullptr;
    const IWhaleVelocity* Whale = nullptr;

    // Kept.
    engine::Vector3 CurrentSailPivotRotation{};
    // Game time.
    float LastTap = 0.0f;
    // Screen pixels: the drag anchor and the current touch.
    engine::Vector3 InitialTouchPosition{};
    engine::Vector3 TouchPosition{};
    bool IsTapHolding = false;
    // Unscaled time at which the current hold began.
    float TapHoldTime = 0.0f;
    bool StartFloating = false;
    bool PlayerHasControl = false;
    bool HasTargetBodyAngle = false;
    float TargetBodyAngle = 0.0f;
    float StartMilestoneVelocity = 0.0f;
    engine::RoutineHandle VelocityOverrideRoutine{};
    // Crash splash latches of the raft's body and of the sailor.
    bool TrackCrashedRaft = false;
    bool TrackCrashedSailor = false;
    engine::Yield DestroyWait{};

    bool IsFloating() const { return GravityFactor != 1.0f; }
    bool NoobMode() const;
    const game::VelocityConfig& ActiveVelocityConfig() const;
    const game::GravityConfig& ActiveGravityConfig() const;

    void OnCreate() override;
    void SubscribeEvents() override;
    void OnEvent(int eventName, const Payload& data) override;

    // Overrides of the floating-body steps, in their order.
    bool Jump() const override;
    void OnFixedStep() override;
    void ApplyRotation(const engine::Vector3& deltaPosition, const engine::Vector3& centerPosition,
                       float deltaAngle, float angle, float deltaTime,
                       const WaveData* wave) override;
    float GetWorldVelocity() const override;
    void ApplyWorldVelocity(const engine::Vector3& deltaPosition,
                            const engine::Vector3& centerPosition, float angle,
                            float deltaTime) override;
    void SetGravityFactor(const engine::Vector3& deltaPosition) override;
    bool CanJumpWave(const WaveData* wave) const override;
    float GetBuoyancy(const engine::Vector3& deltaPosition) const override;
    void PlaySounds(float deltaTime) override;
    void CreateParticles(const engine::Vector3& centerPosition,
                         const engine::Vector3& deltaPosition, float angle) override;
    // Added steps.
    virtual bool IsVulnerable() const;
    void OnUpdate() override;
    virtual float GetFloatFactor();
    virtual void PivotSail(const engine::Vector3& rotation, float deltaTime);

    void OnTap();
    float GetRelativePositionToWave(const WaveData* wave) const;
    void SetRaftComponents();

    // Defeat and respawn.
    void OnTriggerEnter(engine::Collider& other) override;
    void DestroyRaft(Collidable& collidable);
    void OnRespawn() override;

    // The run controller's view of the raft.
    Enums::CharacterState RunCharacterState() const override { return CharacterState; }
    float RunCharacterHeight() const override;
    engine::Vector3 RunCharacterPosition() const override;

    // The chase camera's view of the raft.
    engine::Vector3 ChaseLocalPosition() const override;
    Enums::CharacterState ChaseCharacterState() const override { return CharacterState; }
    engine::Vector3 ChaseDeltaPosition() const override { return DeltaPosition; }
    engine::Vector3 ChaseSpawnPosition() const override;

    // The defeat a contact with this kind of collidable means.
    static Enums::DefeatReason DefeatReasonOf(Enums::CollidableType type);

private:
    bool MilestoneInProgress() const;
    float SurfaceHeightAt(const engine::Vector3& position) const;
    engine::Vector3 CurrentTouchPosition() const;
    void PlayMasteryParticles(const std::string& key);
    void SetAnimatorBool(const char* name, bool value);
    void TrackCrashedPart(engine::Transform& part, bool& latch, short count, float velocity);
    void StopBreathing();

    engine::Routine StartMilestone();
    engine::Routine EndMilestone();
    engine::Routine Crash(engine::Vector3 point, Enums::CollidableType type);
    engine::Routine Drown();
    engine::Routine Pull(engine::Transform* carrier);
    engine::Routine Respawn();

    engine::RoutineHandle _defeatRoutine{};
    engine::RoutineHandle _respawnRoutine{};
};

}  // namespace game
