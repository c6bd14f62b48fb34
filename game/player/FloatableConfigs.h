// The designer records of floating bodies: rocking, gravity, surface tension, buoyancy, rotation,
// velocity and water particles (data/<Record>.json, one record per body); the water sounds are the
// sound data's SoundConfig records.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Vector3.h"
#include "game/audio/SoundData.h"
#include "game/framework/Enums.h"

namespace engine {
class AudioClip;
class AudioMixer;
class AudioMixerGroup;
}  // namespace engine

namespace game {

struct MotionConfig {
    // Degrees per second.
    float MinRockSpeed = 0.0f;
    float MaxRockSpeed = 0.0f;
    // Rocking amplitude in degrees about x (.x) and about z (.z); .y is unused.
    engine::Vector3 MaxRockRotation{};
};

struct GravityConfig {
    // Signed vertical acceleration; negative pulls down.
    float Gravity = 0.0f;
    // The glide: speed change per second, least vertical velocity and gravity factor by glide
    // factor.
    float FloatMinDeceleration = 0.0f;
    float FloatDefaultDeceleration = 0.0f;
    float FloatMaxDeceleration = 0.0f;
    float FloatMinVelocity = 0.0f;
    float FloatDefaultVelocity = 0.0f;
    float FloatMaxVelocity = 0.0f;
    float FloatMinGravityFactor = 1.0f;
    float FloatMaxGravityFactor = 1.0f;
};

struct SurfaceTensionConfig {
    // Depths of the tension band (positive below the surface).
    float MinSurfaceTensionRange = 0.0f;
    float MidSurfaceTensionRange = 0.0f;
    float MaxSurfaceTensionRange = 0.0f;
    // Pull on a rising slope at those depths.
    float MinSurfaceTension = 0.0f;
    float MidSurfaceTension = 0.0f;
    float MaxSurfaceTension = 0.0f;
    // Pull on a falling slope at those depths.
    float MinStoppingSurfaceTension = 0.0f;
    float MidStoppingSurfaceTension = 0.0f;
    float MaxStoppingSurfaceTension = 0.0f;
    float SnapSlideAngleRange = 0.0f;
    float SnapSlideVelocityRange = 0.0f;
    float TensionBoostStartSpeed = 0.0f;
    float TensionBoostEndSpeed = 0.0f;
    // 0 switches the speed boost of the buoyancy off.
    float TensionBoostFactor = 0.0f;
    float AngleBoostFactor = 1.0f;
    float VelocityBoostFactor = 1.0f;
    float MinBoostVelocity = 0.0f;
    float MaxBoostVelocity = 0.0f;
    float JumpCharacterVelocityFactor = 0.0f;
    float MinJumpVelocity = 0.0f;
    float MinWaveJumpRatio = 0.0f;
};

struct BuoyancyConfig {
    float DragFactor = 0.0f;
    float MaxWaterVelocity = 0.0f;
    float MinBuoyancyFactor = 1.0f;
    float NegativeAngleMinBuoyancyFactor = 1.0f;
    float BuoyancyFactorAngleRange = 0.0f;
    float MinBuoyancy = 0.0f;
    float MaxBuoyancy = 0.0f;
    float BuoyancyMinRange = 0.0f;
    float BuoyancyMaxRange = 0.0f;
    float DiveBuoyancy = 0.0f;
    // 0 switches the dive buoyancy off.
    float DiveBuoyancyDepth = 0.0f;
    float MaxDiveBuoyancyAngle = 0.0f;
    float MinDiveBuoyancyAngle = 0.0f;
};

struct RotationConfig {
    float MaxWaterRotationHeight = 0.0f;
    // Degrees per second.
    float WaterRotationSpeed = 0.0f;
    float UnderWaterRotationSpeed = 0.0f;
    float FloatRotationSpeed = 0.0f;
    float MinAirRotationSpeed = 0.0f;
    float MaxAirRotationSpeed = 0.0f;
    float MaxAirRotationSpeedHeight = 0.0f;
    float MinAirRotationVerticalVelocity = 0.0f;
    float MaxBodyAngle = 0.0f;
    float MinBodyAngle = 0.0f;
    float MaxFloatAngle = 0.0f;
    float DefaultFloatAngle = 0.0f;
    float MinFloatAngle = 0.0f;
};

struct VelocityConfig {
    Enums::VelocityMode VelocityMode = Enums::VelocityMode::Free;
    float RelativeVelocity = 0.0f;
    // The raft's speed model.
    float UpwardsAcceleration = 0.0f;
    float UpwardsAccelerationVelocityFactor = 0.0f;
    float DownwardsAcceleration = 0.0f;
    float DownwardsAccelerationVelocityFactor = 0.0f;
    float AccelerationRange = 0.0f;
    float AccelerationHeight = 0.0f;
    float SurfaceDeceleration = 0.0f;
    float InWaveDeceleration = 0.0f;
    float SubmergedDeceleration = 0.0f;
    float MaxDecelerationDepth = 0.0f;
};

struct FloatableParticleConfig {
    float SplashVelocity = 0.0f;
    float SplashInterval = 0.0f;
    float SplashPerVelocity = 0.0f;
    std::string SplashParticleKey;
    float RippleVelocity = 0.0f;
    float RippleInterval = 0.0f;
    float RipplePerVelocity = 0.0f;
    std::string RippleParticleKey;
    engine::Vector3 RippleOffset{};
    std::string HitParticleKey;
    std::string CrashParticleKey;
};

template <class Record>
using RecordsByName = std::map<std::string, Record, std::less<>>;

// Every record of every kind, keyed by the body that uses it ("Raft", "Ghost", ...).
struct FloatableData {
    RecordsByName<MotionConfig> Motion;
    RecordsByName<GravityConfig> Gravity;
    RecordsByName<SurfaceTensionConfig> SurfaceTension;
    RecordsByName<BuoyancyConfig> Buoyancy;
    RecordsByName<RotationConfig> Rotation;
    RecordsByName<VelocityConfig> Velocity;
    RecordsByName<FloatableParticleConfig> Particles;
};

// The records one body is built with.
struct FloatableRecords {
    const MotionConfig* Motion = nullptr;
    const GravityConfig* Gravity = nullptr;
    const SurfaceTensionConfig* SurfaceTension = nullptr;
    const BuoyancyConfig* Buoyancy = nullptr;
    const RotationConfig* Rotation = nullptr;
    const VelocityConfig* Velocity = nullptr;
    const FloatableParticleConfig* Particles = nullptr;
    const SoundConfig* Sound = nullptr;
};

// Reads the seven record files from `folder`; throws engine::DataError with one line naming the
// file, the record and the field on a missing file, a missing, unknown or mistyped field or a
// value out of range.
FloatableData LoadFloatableData(const std::filesystem::path& folder);

// The body's record of each kind (its sound record from `sound`); throws engine::DataError naming
// the file that has none.
FloatableRecords FindFloatableRecords(const FloatableData& data, const SoundData& sound,
                                      std::string_view body);

// Points every clip and group of the sound records at the game's clips (GameAudio must be loaded)
// and at the groups of `mixer`.
void BindFloatableSounds(SoundData& sound, engine::AudioMixer& mixer);

}  // namespace game
