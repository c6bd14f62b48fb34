/*
 * Records the particles' x velocity range at creation, then adds the world's velocity to those
 * recorded values on each update. Starting from the recorded values keeps repeated updates from
 * piling up.
 */
#include "game/weather/WeatherParticles.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/world/WorldManager.h"

namespace game {

void WeatherParticles::OnCreate() {
    if (!Particles) Particles = gameObject().GetComponent<engine::ParticleSystem>();
    if (!Particles) return;
    const engine::MinMaxCurve& x = Particles->VelocityOverLifetime.X;
    MinVelocity = x.ConstantMin;
    MaxVelocity = x.ConstantMax;
}

void WeatherParticles::SetWorldVelocity(float velocity) {
    if (!Particles || !Particles->IsPlaying()) return;
    auto& over = Particles->VelocityOverLifetime;
    // The curve's minimum constant takes the authored maximum and its maximum the minimum.
    over.X = engine::MinMaxCurve(MaxVelocity + velocity, MinVelocity + velocity);
    over.Y = engine::MinMaxCurve(over.Y.Constant());
    over.Z = engine::MinMaxCurve(0.0f);

    // Stays at the lowest-speed position when there is no world or its speed range is empty. World
    // velocity is negative when moving forward: with speeds 10 to 30, a velocity of -20 gives (20
    // - 10) / 20 = 0.5, halfway.
    float fraction = 0.0f;
    if (const WorldManager* world = WorldManager::Instance) {
        const float range = world->Config.MaxVelocity - world->Config.MinVelocity;
        if (range > 0.0f) fraction = (-velocity - world->Config.MinVelocity) / range;
    }
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    transform().SetLocalPosition(MinVelocityPosition +
                                 (MaxVelocityPosition - MinVelocityPosition) * fraction);
}

}  // namespace game
