// What a floating body asks of its water effects: splashes, ripples, the crash spray and the hit
// burst, each taken from a pool by key, placed and played.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace game {

class IFloatableParticles {
public:
    // Pool keys of the four effects; an empty key switches that effect off. A body copies them
    // from its FloatableParticleConfig when it is created.
    std::string RippleParticleKey;
    std::string SplashParticleKey;
    std::string CrashParticleKey;
    std::string HitParticleKey;

    virtual ~IFloatableParticles() = default;

    // Positions are local positions in the shared frame; the rotation of a splash or a crash is
    // degrees about the effect's x axis (the slope of the surface).
    virtual void SpawnParticles(std::string_view particleKey, const engine::Vector3& position) = 0;
    virtual void SpawnParticles(std::string_view particleKey, const engine::Vector3& position,
                                const engine::Quaternion& rotation, short particleCount) = 0;
    virtual void SpawnRippleParticles(const engine::Vector3& position, short particles) = 0;
    virtual void SpawnSplashParticles(const engine::Vector3& position, float rotation,
                                      short particleCount) = 0;
    virtual void SpawnCrashParticles(const engine::Vector3& position, float rotation,
                                     short particleCount) = 0;
    virtual void SpawnHitParticles(const engine::Vector3& position) = 0;
};

}  // namespace game
