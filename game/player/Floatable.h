// A body that rides the sea: gravity, drag, buoyancy, the surface's pull, the slope's angle,
// rocking, splashes and water sounds, all in the fixed step. Subclasses override the steps.
#pragma once

#include <array>

#include "engine/core/Vector3.h"
#include "game/framework/BaseComponent.h"
#include "game/framework/Enums.h"
#include "game/player/FloatableConfigs.h"

namespace engine {
class AudioClip;
class AudioSource;
class Transform;
}  // namespace engine

namespace game {

class IFloatableParticles;
struct WaveData;

class Floatable : public BaseComponent {
public:
    // A floating body subscribes to no event.
    static constexpr std::array<int, 0> EventTypes{};
    // Animator parameters shared with the raft and the ghost.
    static constexpr const char* CrashAnimationParameter = "Crashed";
    static constexpr const char* DrownAnimationParameter = "Drowned";
    static constexpr const char* VelocityAnimationParameter = "Velocity";
    static constexpr const char* GravityAnimationParameter = "Gravity";
    static constexpr const char* DepthAnimationParameter = "Depth";

    // Designer-set.
    // Runs the physics in every life state, not only while Alive.
    bool IgnoreState = false;
    // No physics and no sounds at all.
    bool Disable = false;
    // On a rising slope the body is held to the surface instead of accelerating freely.
    bool SnapOnRise = false;
    IFloatableParticles* Particles = nullptr;
    // The visual child that shows BodyAngle and the rocking.
    engine::Transform* Body = nullptr;
    const game::MotionConfig* MotionConfig = nullptr;
    const game::GravityConfig* GravityConfig = nullptr;
    const game::SurfaceTensionConfig* SurfaceTensionConfig = nullptr;
    const game::BuoyancyConfig* BuoyancyConfig = nullptr;
    const game::RotationConfig* RotationConfig = nullptr;
    const game::VelocityConfig* VelocityConfig = nullptr;
    const FloatableParticleConfig* ParticleConfig = nullptr;
    // Without it the body is silent.
    const game::SoundConfig* SoundConfig = nullptr;
    engine::AudioSource* GlideSound = nullptr;
    engine::AudioSource* WaterSlideSound = nullptr;

    // Kept. Velocity is vertical, positive up; angles are degrees about z, nose up positive.
    Enums::CharacterState CharacterState = Enums::CharacterState::Dead;
    Enums::FloatableState State = Enums::FloatableState::Freefall;
    Enums::AccelerationState AccelerationState = Enums::AccelerationState::Steady;
    float Velocity = 0.0f;
    float BodyAngle = 0.0f;
    float GravityFactor = 1.0f;
    // Set in the step in which the surface launched the body off a wave.
    bool Jumping = false;
    // Surface point minus body position of the last step; .y is the depth (positive below).
    engine::Vector3 DeltaPosition{};
    float WaveVelocity = 0.0f;
    bool IsBelowWater = false;
    bool IsAboveWater = false;
    float SurfaceTensionFactor = 1.0f;
    float BuoyancyFactor = 1.0f;
    float xRockAngle = 0.0f;
    float zRockAngle = 0.0f;
    float xRockSpeed = 0.0f;
    float zRockSpeed = 0.0f;
    float RockSpeedMultiplier = 1.0f;
    float RockAngleMultiplier = 1.0f;
    // Game time of the last emission.
    float LastSplash = 0.0f;
    float LastRipple = 0.0f;

    void OnCreate() override;

    // The body wants to leave the water.
    virtual bool Jump() const { return false; }
    void OnFixedStep() override;
    virtual void AnimateRock(float deltaTime);
    virtual void CalculateBuoyancyFactor(float angle, const engine::Vector3& deltaPosition);
    virtual void ApplyRotation(const engine::Vector3& deltaPosition,
                               const engine::Vector3& centerPosition, float deltaAngle, float angle,
                               float deltaTime, const WaveData* wave);
    virtual float GetWorldVelocity() const;
    virtual void ApplyWorldVelocity(const engine::Vector3& deltaPosition,
                                    const engine::Vector3& centerPosition, float angle,
                                    float deltaTime);
    virtual void ApplyGravity(const engine::Vector3& deltaPosition, float deltaTime);
    virtual float GetGravity(float deltaTime) const;
    virtual void SetGravityFactor(const engine::Vector3& deltaPosition);
    virtual void ApplyDrag(const engine::Vector3& deltaPosition, float deltaTime);
    virtual void ApplySurfaceTension(const engine::Vector3& deltaPosition, float deltaTime,
                                     float angle, float relativeWaveVelocity, const WaveData* wave);
    virtual bool CanJumpWave(const WaveData* /*wave*/) const { return false; }
    virtual float GetBuoyancy(const engine::Vector3& deltaPosition) const;
    virtual void ApplyBuoyancy(const engine::Vector3& deltaPosition,
                               const engine::Vector3& centerPosition, float deltaTime);
    virtual void PlaySounds(float deltaTime);
    virtual void CreateParticles(const engine::Vector3& centerPosition,
                                 const engine::Vector3& deltaPosition, float angle);

    // Water crossings, called by the step when a latch changes.
    void OnEnterWater(const engine::Vector3& deltaPosition, const engine::Vector3& centerPosition,
                      float waveVelocity, float angle);
    void OnEnterWaterEnd(const engine::Vector3& deltaPosition,
                         const engine::Vector3& centerPosition, float waveVelocity, float angle);
    void OnExitWater(const engine::Vector3& deltaPosition, const engine::Vector3& centerPosition,
                     float waveVelocity, float angle);
    void OnExitWaterEnd(const engine::Vector3& deltaPosition, const engine::Vector3& centerPosition,
                        float waveVelocity, float angle);

    // One-shots through the shared sound maker at the body's position.
    void PlaySplashSound(const engine::AudioClip* sound, float relativeVelocity);
    void PlayHitSound();
    void StopSounds();
    void StopAndDisable();
    // Moves current towards target by at most maxVelocity * deltaTime, never past it.
    static float TweenVolume(float current, float target, float maxVelocity, float deltaTime);

private:
    bool HasPhysicsRecords() const;
    void Simulate(float deltaTime);
    // The speed of the surface under the body against its own, for the crossing sounds.
    float CrossingVelocity(float waveVelocity, float angle) const;
};

}  // namespace game
