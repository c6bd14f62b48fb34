/*
 * Moves a body over the waves once per fixed step. Simulate samples the surface under the body,
 * then runs the overridable steps in a fixed order: forces change Velocity, rotation changes
 * BodyAngle, and only then is the height moved. The steps pass results to each other through
 * member fields such as the buoyancy and rock factors, so their order matters. Crossing latches
 * then fire the splash sounds, and the sliding sound is updated even when the physics is skipped.
 */
#include "game/player/Floatable.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/audio/SoundMaker.h"
#include "game/audio/SoundMakerOptions.h"
#include "game/audio/SoundManager.h"
#include "game/framework/MathfExtensions.h"
#include "game/ocean/WaveData.h"
#include "game/ocean/WaveManager.h"
#include "game/player/IFloatableParticles.h"
#include "game/world/WorldManager.h"

namespace game {

using engine::Vector3;
using Enums::CharacterState;
using Enums::FloatableState;
using MathfExtensions::Lerp;

namespace {

constexpr float kRadToDeg = 57.29578f;
// The water-crossing latches switch this far from the surface.
constexpr float kCrossingDepth = 2.0f;

float TanDegrees(float degrees) {
    return std::tan(degrees / kRadToDeg);
}

// Zero gives zero, so a caller that multiplies by it makes no move when there is no difference.
float Sign(float v) {
    return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f);
}

// Particle counts are truncated to whole numbers and must fit a burst.
short Count(float value) {
    // The clamp comes before the cast because a float outside the range of short has no defined
    // conversion. So 12.9 gives 12, -3 gives 0 and 50000 gives 32767.
    return static_cast<short>(std::clamp(value, 0.0f, 32767.0f));
}

float CharacterVelocity() {
    return WorldManager::Instance ? WorldManager::Instance->CharacterVelocity() : 0.0f;
}

}  // namespace

void Floatable::OnCreate() {
    BaseComponent::OnCreate();
    // The keys are copied only when both the emitter and its record are set; CreateParticles makes
    // the same check before it spawns.
    if (Particles && ParticleConfig) {
        Particles->SplashParticleKey = ParticleConfig->SplashParticleKey;
        Particles->RippleParticleKey = ParticleConfig->RippleParticleKey;
        Particles->CrashParticleKey = ParticleConfig->CrashParticleKey;
        Particles->HitParticleKey = ParticleConfig->HitParticleKey;
    }
    GravityFactor = 1.0f;
}

// The steps dereference these six records without checking them, so this must hold before Simulate
// runs. The particle and sound records are left out because their users check for null themselves.
bool Floatable::HasPhysicsRecords() const {
    return MotionConfig && GravityConfig && SurfaceTensionConfig && BuoyancyConfig &&
           RotationConfig && VelocityConfig;
}

// The sounds run outside the state check, so a body that is no longer Alive still has its sliding
// sound eased to the resting volume.
void Floatable::OnFixedStep() {
    if (Disable) return;
    float dt = engine::Time::FixedDeltaTime();
    if ((IgnoreState || CharacterState == CharacterState::Alive) && HasPhysicsRecords())
        Simulate(dt);
    PlaySounds(dt);
}

void Floatable::Simulate(float dt) {
    engine::Transform& t = transform();
    const Vector3 p = t.LocalPosition();
    const float w = t.LocalScale().x;

    const WaveData* wave = nullptr;
    float hR = 0.0f, hL = 0.0f, hC = 0.0f;
    if (WaveManager* waves = WaveManager::Instance) {
        // The body's position goes in as it is, without conversion to wave coordinates.
        const auto& covering = waves->GetWavesAtPosition(p);
        // Where several waves overlap, the last in the list is the one that gives the wave speed
        // and the jump steepness; the heights below come from the manager's offsets instead.
        wave = covering.empty() ? nullptr : covering.back();
        // The surface is read half a width to each side and at the centre. With a width of 2 and
        // heights of 1 and -1, the slope is atan(2 / 2), or 45 degrees.
        hR = waves->GetWaveOffsetAtAbsolutePosition(p + Vector3{0.5f * w, 0.0f, 0.0f}).y;
        hL = waves->GetWaveOffsetAtAbsolutePosition(p - Vector3{0.5f * w, 0.0f, 0.0f}).y;
        hC = waves->GetWaveOffsetAtAbsolutePosition(p).y;
    }
    WaveVelocity = wave ? wave->WaveVelocity : 0.0f;

    // A body without width has no slope to read.
    const float angle = w > 0.0f ? std::atan((hR - hL) / w) * kRadToDeg : 0.0f;
    // This is the body's own angle, not the surface's last one, so the difference handed to
    // ApplyRotation is the turn still to make: a surface at 20 and a body at 15 give 5.
    const float prevAngle = BodyAngle;
    // Only the height is filled in, so only the y of DeltaPosition is a distance to the surface.
    const Vector3 cl{0.0f, hC, 0.0f};
    DeltaPosition = cl - p;
    const float d = DeltaPosition.y;

    // Must come before buoyancy and surface tension, which both read the factors it sets.
    CalculateBuoyancyFactor(angle, DeltaPosition);
    AccelerationState = Enums::AccelerationState::Steady;
    ApplyGravity(DeltaPosition, dt);
    ApplyDrag(DeltaPosition, dt);
    ApplyBuoyancy(DeltaPosition, cl, dt);
    ApplySurfaceTension(DeltaPosition, dt, angle, GetWorldVelocity() - WaveVelocity, wave);
    ApplyRotation(DeltaPosition, cl, angle - prevAngle, angle, dt, wave);
    ApplyWorldVelocity(DeltaPosition, cl, angle, dt);
    AnimateRock(dt);
    CreateParticles(cl, DeltaPosition, angle);

    // The height moves last, with the Velocity that the steps have just settled. The particles and
    // the latches below still work with the depth measured before this move.
    t.SetLocalPosition(t.LocalPosition() + Vector3{0.0f, Velocity * dt, 0.0f});

    // A latch sets only while the body moves away from the surface and clears once it is back
    // inside the limit, so each crossing is reported once. Sinking at a depth of 2.5 sets it; it
    // then holds until the depth falls below 2. The second latch mirrors this above the water.
    if (!IsBelowWater) {
        if (d > kCrossingDepth && Velocity < 0.0f) {
            IsBelowWater = true;
            OnEnterWater(DeltaPosition, cl, WaveVelocity, angle);
        }
    } else if (d < kCrossingDepth) {
        IsBelowWater = false;
        OnEnterWaterEnd(DeltaPosition, cl, WaveVelocity, angle);
    }
    if (!IsAboveWater) {
        if (d < -kCrossingDepth && Velocity > 0.0f) {
            IsAboveWater = true;
            OnExitWater(DeltaPosition, cl, WaveVelocity, angle);
        }
    } else if (d > -kCrossingDepth) {
        IsAboveWater = false;
        OnExitWaterEnd(DeltaPosition, cl, WaveVelocity, angle);
    }
}

void Floatable::CalculateBuoyancyFactor(float angle, const Vector3& deltaPosition) {
    const game::BuoyancyConfig& b = *BuoyancyConfig;
    const game::SurfaceTensionConfig& s = *SurfaceTensionConfig;
    float m = BodyAngle < angle ? b.NegativeAngleMinBuoyancyFactor : b.MinBuoyancyFactor;
    // The further the body is out of line with the slope, the weaker its lift. With a minimum of
    // 0.4 and a range of 40, a difference of 20 gives 0.7. The range is a divisor and must not be
    // zero.
    float factor = Lerp(1.0f, m, std::fabs(BodyAngle - angle) / b.BuoyancyFactorAngleRange);
    // SurfaceTensionFactor keeps this plain value; the speed boost and the dive rule below change
    // BuoyancyFactor alone.
    SurfaceTensionFactor = BuoyancyFactor = factor;
    // The multiplier is 1 at the start speed and reaches TensionBoostFactor at the end speed. The
    // two speeds must differ, and a factor of zero or less turns the boost off.
    if (s.TensionBoostFactor > 0.0f)
        BuoyancyFactor *= Lerp(s.TensionBoostFactor, 1.0f,
                               (s.TensionBoostEndSpeed - CharacterVelocity()) /
                                   (s.TensionBoostEndSpeed - s.TensionBoostStartSpeed));
    // In a dive the factor is replaced, not scaled, so the boost above is dropped. A nose at
    // MaxDiveBuoyancyAngle gets full buoyancy and one at MinDiveBuoyancyAngle gets none, which
    // lets a steep dive go on sinking.
    if (b.DiveBuoyancyDepth > 0.0f && deltaPosition.y > b.DiveBuoyancyDepth)
        BuoyancyFactor = Lerp(1.0f, 0.0f,
                              (b.MaxDiveBuoyancyAngle - BodyAngle) /
                                  (b.MaxDiveBuoyancyAngle - b.MinDiveBuoyancyAngle));
}

// The factor is set first because GetGravity reads it. An override of SetGravityFactor therefore
// takes effect in the same step.
void Floatable::ApplyGravity(const Vector3& deltaPosition, float deltaTime) {
    SetGravityFactor(deltaPosition);
    Velocity += GetGravity(deltaTime);
}

// Returns a change of speed for this step. It is added to a Velocity that is positive upwards, so
// a downward pull needs a negative Gravity.
float Floatable::GetGravity(float deltaTime) const {
    return GravityConfig->Gravity * GravityFactor * deltaTime;
}

// Also resets the rock multipliers, which AnimateRock reads later in the step. An override that
// changes them has to do so on every step it wants them changed.
void Floatable::SetGravityFactor(const Vector3& /*deltaPosition*/) {
    GravityFactor = 1.0f;
    RockSpeedMultiplier = 1.0f;
    RockAngleMultiplier = 1.0f;
}

// Acts only below the surface. With a factor of 3 and a step of 0.02 it removes 6 percent of the
// speed; the clamp at 1 lets a large factor stop the body but never reverse it.
void Floatable::ApplyDrag(const Vector3& deltaPosition, float deltaTime) {
    if (deltaPosition.y > 0.0f)
        Velocity -= Velocity * std::clamp(BuoyancyConfig->DragFactor * deltaTime, 0.0f, 1.0f);
}

float Floatable::GetBuoyancy(const Vector3& deltaPosition) const {
    const game::BuoyancyConfig& b = *BuoyancyConfig;
    return Lerp(b.MinBuoyancy, b.MaxBuoyancy,
                (std::fabs(deltaPosition.y) - b.BuoyancyMinRange) /
                    (b.BuoyancyMaxRange - b.BuoyancyMinRange));
}

// Nothing happens at or above the surface, so the speed limit does not hold in the air: a fast
// fall is cut to the limit in the first step under water. MaxWaterVelocity must not be negative,
// or the clamp's bounds would cross.
void Floatable::ApplyBuoyancy(const Vector3& deltaPosition, const Vector3& centerPosition,
                              float deltaTime) {
    if (!(centerPosition.y > transform().LocalPosition().y)) return;
    const float limit = BuoyancyConfig->MaxWaterVelocity;
    Velocity += GetBuoyancy(deltaPosition) * BuoyancyFactor * deltaTime;
    Velocity = std::clamp(Velocity, -limit, limit);
}

// In any other mode, or without a world manager, the body's own RelativeVelocity is all that
// remains.
float Floatable::GetWorldVelocity() const {
    float world =
        VelocityConfig->VelocityMode == Enums::VelocityMode::WorldRelative && WorldManager::Instance
            ? WorldManager::Instance->WorldVelocity()
            : 0.0f;
    return world + VelocityConfig->RelativeVelocity;
}

void Floatable::ApplyWorldVelocity(const Vector3& /*deltaPosition*/,
                                   const Vector3& /*centerPosition*/, float /*angle*/,
                                   float deltaTime) {
    AccelerationState = Enums::AccelerationState::Steady;
    engine::Transform& t = transform();
    t.SetLocalPosition(t.LocalPosition() + Vector3{GetWorldVelocity() * deltaTime, 0.0f, 0.0f});
}

// Sorts the body by depth and slope. Outside the band it is Underwater or in Freefall and Velocity
// is left alone; inside, a flat or falling slope means Fall and a rising one means Rise, each with
// its own pull. ApplyRotation may still change State to Freefall afterwards.
void Floatable::ApplySurfaceTension(const Vector3& deltaPosition, float deltaTime, float angle,
                                    float relativeWaveVelocity, const WaveData* wave) {
    const game::SurfaceTensionConfig& s = *SurfaceTensionConfig;
    const float d = deltaPosition.y;
    const float rv = relativeWaveVelocity;
    Jumping = false;
    State = FloatableState::Underwater;

    const bool inBand = s.MinSurfaceTensionRange <= d && d <= s.MaxSurfaceTensionRange;
    // Just above a falling surface and sinking onto it.
    const bool landing = -1.0f < d && d <= 0.0f && angle <= 0.0f && Velocity < 0.0f;
    if (!inBand && !landing) {
        if (d < 0.0f) State = FloatableState::Freefall;
        return;
    }

    // Slope times relative speed is the vertical speed that keeps a body on the surface: at 45
    // degrees and a relative speed of 3, it must climb at 3.
    const float k = TanDegrees(angle);
    float catchUp = 0.0f;
    // Adds the speed that would close the remaining gap in one step, but capped so the body does
    // not leap up. A gap of 0.1 at a step of 0.02 asks for 5 and gets 1 in the shallow half of the
    // band; the deeper half allows 5.
    if (d > 0.05f)
        catchUp = std::min(d / deltaTime, d > 0.5f * s.MaxSurfaceTensionRange ? 5.0f : 1.0f);
    const float follow = k * rv + catchUp;
    const float followDown = std::min(0.0f, follow);
    const float followUp = std::max(0.0f, follow);
    // Grows with steepness: a factor of 3 at 45 degrees gives a boost of 2.
    const float angleBoost = angle > 0.0f ? Lerp(1.0f, s.AngleBoostFactor, angle / 90.0f) : 1.0f;
    const float speedBoost =
        Lerp(1.0f, s.VelocityBoostFactor,
             (rv - s.MinBoostVelocity) / (s.MaxBoostVelocity - s.MinBoostVelocity));
    auto band = [&](float atMin, float atMid, float atMax) {
        return MathfExtensions::LerpBetween(atMin, atMid, atMax, std::fabs(d),
                                            s.MinSurfaceTensionRange, s.MidSurfaceTensionRange,
                                            s.MaxSurfaceTensionRange);
    };

    if (angle <= 0.0f) {
        State = FloatableState::Fall;
        // The pull weakens as the slope steepens, down to MinBuoyancyFactor of its strength at -45
        // degrees.
        const float pull = band(s.MinStoppingSurfaceTension, s.MidStoppingSurfaceTension,
                                s.MaxStoppingSurfaceTension) *
                           SurfaceTensionFactor * deltaTime *
                           Lerp(1.0f, BuoyancyConfig->MinBuoyancyFactor, angle / -45.0f);
        // A body aligned with the slope, well above the rest level, slides down with the surface.
        if (!Jump() && transform().LocalPosition().y > 1.0f &&
            std::fabs(BodyAngle - angle) < s.SnapSlideAngleRange) {
            // The cap makes the body sink at least as fast as the surface drops away. Deep in the
            // band, with a speed far from the surface's, the cap is 0 instead, which stops any
            // rise without forcing a sudden plunge.
            float snap = followDown;
            if (d > 0.5f * s.MaxSurfaceTensionRange &&
                std::fabs(Velocity - followDown) > s.SnapSlideVelocityRange)
                snap = 0.0f;
            Velocity = std::min(snap, Velocity + pull);
        } else {
            Velocity += pull;
        }
        return;
    }

    State = FloatableState::Rise;
    const float pull = speedBoost * angleBoost *
                       band(s.MinSurfaceTension, s.MidSurfaceTension, s.MaxSurfaceTension) *
                       SurfaceTensionFactor * deltaTime;
    // Jumping is considered only with SnapOnRise set. Here Jump and CanJumpWave both return false,
    // so a body leaps only when a subclass overrides both. One that wants to jump but may not is
    // held to the surface like the rest.
    const bool jump = SnapOnRise && Jump() && CanJumpWave(wave);
    if (SnapOnRise && !jump) {
        // Climbs the face no faster than the surface rises under it.
        Velocity = std::min(followUp, Velocity + pull);
        return;
    }
    Velocity += pull;
    if (jump) {
        Jumping = true;
        // Faster relative speed and steeper waves throw higher.
        float steepness = wave ? wave->WaveDimension.y / (0.5f * wave->WaveDimension.x) : 0.0f;
        // Replaces the speed, so the pull just added has no part in a jump. A wave 10 long and 2
        // high has a steepness of 2 / 5 = 0.4; with a relative speed of 6 and a factor of 1.5, the
        // throw is 3.6 above followUp, if both minimums are lower.
        Velocity = followUp + s.JumpCharacterVelocityFactor *
                                  std::max(s.MinJumpVelocity, std::fabs(rv)) *
                                  std::max(s.MinWaveJumpRatio, steepness);
    }
}

// Well above the water the nose drops with time; otherwise the body turns only when it is more
// than 0.1 degrees off the slope, which keeps it from twitching around its target.
void Floatable::ApplyRotation(const Vector3& deltaPosition, const Vector3& centerPosition,
                              float deltaAngle, float angle, float deltaTime,
                              const WaveData* /*wave*/) {
    const game::RotationConfig& r = *RotationConfig;
    if (deltaPosition.y <= -r.MaxWaterRotationHeight) {
        State = FloatableState::Freefall;
        const float y = transform().LocalPosition().y;
        const float s =
            Lerp(r.MinAirRotationSpeed, r.MaxAirRotationSpeed, y / r.MaxAirRotationSpeedHeight);
        // The nose drops in flight.
        if (y - centerPosition.y > 1.0f && BodyAngle > r.MinBodyAngle) BodyAngle -= s * deltaTime;
    } else if (std::fabs(deltaAngle) > 0.1f) {
        // From the dive depth down, the slope no longer steers: the body turns at a fixed rate in
        // the direction given by the sign of UnderWaterRotationSpeed.
        if (deltaPosition.y >= BuoyancyConfig->DiveBuoyancyDepth) {
            BodyAngle += r.UnderWaterRotationSpeed * deltaTime;
        } else {
            // Turns towards the surface's angle without overshooting it.
            const float step = r.WaterRotationSpeed * Sign(deltaAngle) * deltaTime;
            // At 100 degrees per second and a step of 0.02 the turn is 2 degrees: a gap of 5
            // shrinks to 3, while a gap of 1.5 ends exactly on the slope.
            if (std::fabs(step) > std::fabs(deltaAngle))
                BodyAngle = angle;
            else
                BodyAngle += step;
        }
    }
    // Applies to all the branches; the drop in flight tests the limit before it turns and can pass
    // it by part of a step.
    BodyAngle = std::clamp(BodyAngle, r.MinBodyAngle, r.MaxBodyAngle);
}

void Floatable::AnimateRock(float deltaTime) {
    const game::MotionConfig& m = *MotionConfig;
    auto randomSpeed = [&] { return engine::Random::Range(m.MinRockSpeed, m.MaxRockSpeed); };
    // Zero marks a speed not yet drawn, so the first step starts both axes with a random speed.
    if (xRockSpeed == 0.0f) xRockSpeed = randomSpeed();
    if (zRockSpeed == 0.0f) zRockSpeed = randomSpeed();
    // Swings between plus and minus the limit. At either end the angle is pinned and a new random
    // speed is drawn in the other direction, so no two swings need take the same time. This relies
    // on positive rock speeds in the record.
    auto rock = [&](float& rockAngle, float& rockSpeed, float amplitude) {
        rockAngle += rockSpeed * RockSpeedMultiplier * deltaTime;
        const float limit = RockAngleMultiplier * amplitude;
        if (rockAngle > limit) {
            rockAngle = limit;
            rockSpeed = -randomSpeed();
        } else if (rockAngle < -limit) {
            rockAngle = -limit;
            rockSpeed = randomSpeed();
        }
    };
    rock(xRockAngle, xRockSpeed, m.MaxRockRotation.x);
    rock(zRockAngle, zRockSpeed, m.MaxRockRotation.z);
    // The rocking is added only to the visual child; BodyAngle itself stays free of it, so it does
    // not disturb the physics.
    if (Body)
        Body->SetLocalRotation(engine::Quaternion::Euler(xRockAngle, 0.0f, BodyAngle + zRockAngle));
}

void Floatable::CreateParticles(const Vector3& centerPosition, const Vector3& deltaPosition,
                                float angle) {
    if (!Particles || !ParticleConfig) return;
    const FloatableParticleConfig& c = *ParticleConfig;
    const float d = deltaPosition.y;
    const float hC = centerPosition.y;
    const float now = static_cast<float>(engine::Time::GameTime());
    // Particles appear at the surface height, not at the body's own.
    Vector3 point = transform().LocalPosition();
    point.y = hC;

    float speed = std::fabs(Velocity);
    bool splashed = false;
    if (std::fabs(d) < 1.0f && std::fabs(Velocity) > c.SplashVelocity &&
        now - LastSplash > c.SplashInterval) {
        // Rising out of the water, the spray also carries the body's forward speed.
        if (d > 0.0f && Velocity > 0.0f) speed += CharacterVelocity();
        Particles->SpawnSplashParticles(point, std::clamp(angle, -45.0f, 120.0f),
                                        Count(speed * c.SplashPerVelocity));
        LastSplash = now;
        splashed = true;
    }
    // Ripples spread only on flat sea.
    if (0.5f < d && d < 5.0f && hC < 0.5f && Velocity < c.RippleVelocity &&
        now - LastRipple > c.RippleInterval) {
        // A ripple brings a splash of its own unless this step has already made one; that extra
        // splash does not restart the splash interval. Both bursts use speed, which still includes
        // the forward speed if the splash above added it.
        if (!splashed)
            Particles->SpawnSplashParticles(point, -45.0f, Count(speed * c.SplashPerVelocity));
        Particles->SpawnRippleParticles(point + c.RippleOffset, Count(speed * c.RipplePerVelocity));
        LastRipple = now;
    }
}

// Falling at -5 over a 45 degree slope with a wave speed of 3 gives -2.
float Floatable::CrossingVelocity(float waveVelocity, float angle) const {
    return Velocity + TanDegrees(angle) * waveVelocity;
}

// The sound needs a value below the threshold, that is, a downward speed beyond it when the
// threshold is negative. Leaving the water tests the other way round.
void Floatable::OnEnterWater(const Vector3& /*deltaPosition*/, const Vector3& /*centerPosition*/,
                             float waveVelocity, float angle) {
    if (!SoundConfig) return;
    const float r = CrossingVelocity(waveVelocity, angle);
    if (r < SoundConfig->EnterWaterSplashVelocity)
        PlaySplashSound(SoundConfig->EnterWaterSound.Clip, r);
}

void Floatable::OnEnterWaterEnd(const Vector3& /*deltaPosition*/, const Vector3& /*centerPosition*/,
                                float waveVelocity, float angle) {
    if (!SoundConfig) return;
    const float r = CrossingVelocity(waveVelocity, angle);
    if (r < SoundConfig->EnterWaterSplashVelocity)
        PlaySplashSound(SoundConfig->TouchWaterSound.Clip, r);
}

void Floatable::OnExitWater(const Vector3& /*deltaPosition*/, const Vector3& /*centerPosition*/,
                            float waveVelocity, float angle) {
    if (!SoundConfig) return;
    const float r = CrossingVelocity(waveVelocity, angle);
    if (r > SoundConfig->ExitWaterSplashVelocity)
        PlaySplashSound(SoundConfig->ExitWaterSound.Clip, r);
}

void Floatable::OnExitWaterEnd(const Vector3& /*deltaPosition*/, const Vector3& /*centerPosition*/,
                               float waveVelocity, float angle) {
    if (!SoundConfig) return;
    const float r = CrossingVelocity(waveVelocity, angle);
    if (r > SoundConfig->ExitWaterSplashVelocity)
        PlaySplashSound(SoundConfig->TouchWaterSound.Clip, r);
}

void Floatable::PlaySplashSound(const engine::AudioClip* sound, float relativeVelocity) {
    if (!SoundConfig || !SoundManager::Instance || !SoundManager::Instance->SharedSoundMaker)
        return;
    const game::SoundConfig& c = *SoundConfig;
    SoundMakerOptions options;
    options.Loop = false;
    // The sign is dropped, so going in and coming out are equally loud at equal speed. With limits
    // of 2 and 10, a speed of 6 lies halfway between the two volumes. The limits must differ.
    options.Volume = Lerp(c.SplashEnterMinVolume, c.SplashEnterMaxVolume,
                          (std::fabs(relativeVelocity) - c.SplashMinVelocity) /
                              (c.SplashMaxVelocity - c.SplashMinVelocity));
    options.Pitch = 1.0f;
    options.SpatialBlend = 1.0f;
    options.Time = 0.0f;
    SoundManager::Instance->SharedSoundMaker->Play(sound, transform().LocalPosition(), options,
                                                   c.AudioGroup.Group, c.SoundKey);
}

// Unlike the splash, the volume is fixed, and the sound goes to its own audio group without a
// sound key.
void Floatable::PlayHitSound() {
    if (!SoundConfig || !SoundManager::Instance || !SoundManager::Instance->SharedSoundMaker)
        return;
    const game::SoundConfig& c = *SoundConfig;
    SoundMakerOptions options;
    options.Loop = false;
    options.Volume = c.HitVolume;
    options.Pitch = 1.0f;
    options.SpatialBlend = 1.0f;
    options.Time = 0.0f;
    SoundManager::Instance->SharedSoundMaker->Play(c.HitSound.Clip, transform().LocalPosition(),
                                                   options, c.HitAudioGroup.Group);
}

// An Alive body within 5 units of the surface slides louder the faster it moves vertically;
// further away the target is silence. Pitch is SlideMaxPitch at -MaxSlideVelocity, SlideMinPitch
// at +MaxSlideVelocity and midway at rest, so that speed must not be zero.
void Floatable::PlaySounds(float deltaTime) {
    if (!SoundConfig) return;
    const game::SoundConfig& c = *SoundConfig;
    float target = c.SlideMinVolume;
    if (CharacterState == CharacterState::Alive)
        target = std::fabs(DeltaPosition.y) < 5.0f ? Lerp(c.SlideMinVolume, c.SlideMaxVolume,
                                                          std::fabs(Velocity) / c.MaxSlideVelocity)
                                                   : 0.0f;
    if (!WaterSlideSound) return;
    // The volume changes by at most 1 per second, so at a step of 0.02 going from silence to full
    // takes 50 steps.
    WaterSlideSound->SetVolume(TweenVolume(WaterSlideSound->GetVolume(), target, 1.0f, deltaTime));
    // Higher when falling, lower when rising.
    WaterSlideSound->SetPitch(Lerp(c.SlideMaxPitch, c.SlideMinPitch,
                                   (Velocity + c.MaxSlideVelocity) / (2.0f * c.MaxSlideVelocity)));
}

// Sets the volumes at once, without the easing of PlaySounds.
void Floatable::StopSounds() {
    if (!SoundConfig) return;
    if (WaterSlideSound) WaterSlideSound->SetVolume(SoundConfig->SlideMinVolume);
    if (GlideSound) GlideSound->SetVolume(SoundConfig->SlideMinVolume);
}

// Once Disable is set, the fixed step returns before PlaySounds, so the volumes have to be lowered
// here or they would stay where they were.
void Floatable::StopAndDisable() {
    Disable = true;
    StopSounds();
}

float Floatable::TweenVolume(float current, float target, float maxVelocity, float deltaTime) {
    const float step = maxVelocity * deltaTime;
    // Landing on the target when it is within one step prevents swinging back and forth around it.
    // From 0.5 towards 1 with a step of 0.02, the result is 0.52.
    if (std::fabs(target - current) <= step) return target;
    return current + Sign(target - current) * step;
}

}  // namespace game
