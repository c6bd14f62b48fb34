// The water effects of a floating body or creature: each one a pooled particle effect taken by
// its key, placed in the shared frame, sized by a burst count and played.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/IFloatableParticles.h"

namespace game {

class ParticleAnimator;

class FloatableParticles : public engine::Component, public IFloatableParticles {
public:
    // Splashes tilt this far back from the slope they are given, and face along the course.
    static constexpr float SplashTilt = -70.0f;
    static constexpr float SplashYaw = -90.0f;
    // Splashes drift backwards at this share of the world's scroll speed.
    static constexpr float SplashDriftFactor = 0.7f;

    // Reused to set the particle count of an emission.
    std::array<engine::ParticleBurst, 1> bursts{};

    void SpawnParticles(std::string_view particleKey, const engine::Vector3& position) override;
    void SpawnParticles(std::string_view particleKey, const engine::Vector3& position,
                        const engine::Quaternion& rotation, short particleCount) override;
    void SpawnRippleParticles(const engine::Vector3& position, short particles) override;
    void SpawnSplashParticles(const engine::Vector3& position, float rotation,
                              short particleCount) override;
    void SpawnCrashParticles(const engine::Vector3& position, float rotation,
                             short particleCount) override;
    void SpawnHitParticles(const engine::Vector3& position) override;

private:
    // The common steps up to the play: take the effect and place it.
    static ParticleAnimator& Take(std::string_view particleKey, const engine::Vector3& position);
    void SetCount(ParticleAnimator& effect, short particleCount);
    static void SetDrift(ParticleAnimator& effect, float velocityX);
};

}  // namespace game
