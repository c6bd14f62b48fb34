/*
 * Plays water effects from pooled ParticleAnimators. Each spawn method goes through Take, which
 * fetches and places the effect, then sets whatever that effect needs (rotation, burst count,
 * drift), and calls Play last, so that emission starts with those settings. The keys for ripples,
 * splashes, crashes and hits come from the IFloatableParticles base, and an empty one ends the
 * call before the pool is asked.
 */
#include "game/player/FloatableParticles.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "game/framework/ComponentManager.h"
#include "game/framework/ParticleAnimator.h"
#include "game/framework/PoolableKeyFactory.h"
#include "game/world/WorldManager.h"

namespace game {

namespace {

// Without a WorldManager the world counts as standing still, so effects get a drift of 0.
float WorldVelocity() {
    return WorldManager::Instance ? WorldManager::Instance->WorldVelocity() : 0.0f;
}

// Adds the fixed tilt to the slope, both in degrees about x: a slope of 20 gives 20 - 70 = -50,
// with the yaw held at -90.
engine::Quaternion SplashRotation(float rotation) {
    return engine::Quaternion::Euler(rotation + FloatableParticles::SplashTilt,
                                     FloatableParticles::SplashYaw, 0.0f);
}

}  // namespace

// Throws when there is no ComponentManager, so callers get a reference and need no check of their
// own for that case.
ParticleAnimator& FloatableParticles::Take(std::string_view particleKey,
                                           const engine::Vector3& position) {
    if (!ComponentManager::Instance)
        throw std::runtime_error(
            ComponentManager::FailureText(PoolableKeyFactory::Get(particleKey)));
    ParticleAnimator* effect = ComponentManager::Instance->GetPooledComponent<ParticleAnimator>(
        PoolableKeyFactory::Get(particleKey));
    effect->transform().SetLocalPosition(position);
    return *effect;
}

// Equal minimum and maximum make the burst exact instead of random. The member array is
// overwritten on each call, so it holds nothing worth keeping between spawns.
void FloatableParticles::SetCount(ParticleAnimator& effect, short particleCount) {
    bursts[0].MinCount = particleCount;
    bursts[0].MaxCount = particleCount;
    if (effect.Particles)
        effect.Particles->Emission.SetBursts(bursts.data(), static_cast<int>(bursts.size()));
}

// Sets all three axes, so that y and z hold no drift from earlier settings of a reused effect.
void FloatableParticles::SetDrift(ParticleAnimator& effect, float velocityX) {
    if (!effect.Particles) return;
    auto& drift = effect.Particles->VelocityOverLifetime;
    drift.Enabled = true;
    drift.X = engine::MinMaxCurve(velocityX);
    drift.Y = engine::MinMaxCurve(0.0f);
    drift.Z = engine::MinMaxCurve(0.0f);
}

// Keeps the effect's own rotation and burst count, and does not test for an empty key as the named
// effects do.
void FloatableParticles::SpawnParticles(std::string_view particleKey,
                                        const engine::Vector3& position) {
    Take(particleKey, position).Play(false);
}

void FloatableParticles::SpawnParticles(std::string_view particleKey,
                                        const engine::Vector3& position,
                                        const engine::Quaternion& rotation, short particleCount) {
    ParticleAnimator& effect = Take(particleKey, position);
    effect.transform().SetLocalRotation(rotation);
    SetCount(effect, particleCount);
    effect.Play(false);
}

void FloatableParticles::SpawnRippleParticles(const engine::Vector3& position, short particles) {
    if (RippleParticleKey.empty()) return;
    ParticleAnimator& effect = Take(RippleParticleKey, position);
    SetCount(effect, particles);
    effect.Play(false);
}

void FloatableParticles::SpawnSplashParticles(const engine::Vector3& position, float rotation,
                                              short particleCount) {
    if (SplashParticleKey.empty()) return;
    ParticleAnimator& effect = Take(SplashParticleKey, position);
    effect.transform().SetLocalRotation(SplashRotation(rotation));
    SetCount(effect, particleCount);
    // At a world velocity of 10 the splash drifts at 7, while a hit burst drifts at the full 10.
    SetDrift(effect, SplashDriftFactor * WorldVelocity());
    effect.Play(false);
}

// Posed like a splash, but its drift is left untouched.
void FloatableParticles::SpawnCrashParticles(const engine::Vector3& position, float rotation,
                                             short particleCount) {
    if (CrashParticleKey.empty()) return;
    ParticleAnimator& effect = Take(CrashParticleKey, position);
    effect.transform().SetLocalRotation(SplashRotation(rotation));
    SetCount(effect, particleCount);
    effect.Play(false);
}

void FloatableParticles::SpawnHitParticles(const engine::Vector3& position) {
    if (HitParticleKey.empty()) return;
    ParticleAnimator& effect = Take(HitParticleKey, position);
    SetDrift(effect, WorldVelocity());
    effect.Play(false);
}

}  // namespace game
