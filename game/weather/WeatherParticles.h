// A weather emitter (rain, snow, stars): its particles drift with the world's scroll velocity and
// the emitter moves upwind as the world speeds up, so the weather keeps filling the view.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "game/world/IWeatherEmitter.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class WeatherParticles : public engine::Component, public IWeatherEmitter {
public:
    // Designer-set: the particle system (on this object when left null), and the emitter's local
    // position at the world's lowest and highest speed.
    engine::ParticleSystem* Particles = nullptr;
    engine::Vector3 MinVelocityPosition{};
    engine::Vector3 MaxVelocityPosition{};

    // Kept: the authored x velocity over lifetime of the particles (its two constants).
    float MinVelocity = 0.0f;
    float MaxVelocity = 0.0f;

    void OnCreate() override;
    // Only while the particles play; a stopped emitter takes the next velocity after it starts.
    void SetWorldVelocity(float velocity) override;
};

}  // namespace game
