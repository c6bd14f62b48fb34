// A pooled particle effect: played at a point, it returns itself to its pool when its run time is
// over.
#pragma once

#include <array>

#include "engine/render/ParticleSystem.h"
#include "game/framework/KeyedPoolable.h"

namespace game {

class ParticleAnimator : public KeyedPoolable {
public:
    // The particle system on the same object (found when created).
    engine::ParticleSystem* Particles = nullptr;
    // Seconds one play lasts; 0 or less: the particle system's own duration.
    float Duration = 0.0f;
    double StartTime = 0.0;
    bool Played = false;
    bool Loop = false;
    // The burst Burst() gives to the particle system.
    std::array<engine::ParticleBurst, 1> Bursts{};

    float ParticleDuration() const;

    // Restarts the particles; returns ParticleDuration.
    float Play(bool loop);
    // Sets the one burst to `particles` and plays once; returns ParticleDuration.
    float Burst(int particles);
    void Stop();

    void OnCreate() override;
    void OnUpdate() override;
    // Stops and clears the particles, then parks the object in its pool.
    void Deactivate() override;
};

}  // namespace game
