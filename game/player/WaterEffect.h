// The look of one pooled water effect (splash, ripple, crash, hit, bubbles, mastery bursts) as the
// designers set it in data/WaterEffect.json, keyed by its pool key.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
class RecordReader;
}

namespace game {

struct WaterEffect {
    std::string Key;
    // Copies made and parked before the first run, so that play never has to make one.
    int Prewarm = 0;
    int MaxParticles = 64;
    // Seconds one play emits for; the pooled effect returns after this plus the longest lifetime.
    float Duration = 1.0f;
    // Parented effects (the mastery bursts) simulate in their parent's space and travel with it.
    bool WorldSpace = true;
    float RateOverTime = 0.0f;
    // Particles of the one burst at the start of a play, until a caller sets its own count.
    int BurstCount = 0;
    engine::MinMaxCurve Lifetime{1.0f};
    engine::MinMaxCurve Speed{1.0f};
    engine::MinMaxCurve Size{0.2f};
    engine::ParticleShape Shape = engine::ParticleShape::Cone;
    float Radius = 0.1f;
    float Angle = 25.0f;
    // Each particle starts between the two colours.
    engine::Color StartColor = engine::Color::White();
    engine::Color StartColor2 = engine::Color::White();
    // Multiplies the start colour at the end of a particle's life (alpha fades it out).
    engine::Color EndColor{1.0f, 1.0f, 1.0f, 0.0f};
    // Start and end multipliers of the size over a particle's life.
    float SizeStart = 1.0f;
    float SizeEnd = 1.0f;
    // Times 9.81 units/s^2 downwards; negative rises (bubbles).
    float Gravity = 0.0f;
    // Velocity over lifetime; the world's drift replaces it on splashes and hits.
    engine::Vector3 Drift{};
    float Softness = 0.35f;
    bool Additive = false;

    // The longest a play can show particles: emission time plus the longest lifetime.
    float PlayTime() const { return Duration + Lifetime.ConstantMax; }
};

using WaterEffectData = std::vector<WaterEffect>;

// One effect's look from a record of data/WaterEffect.json, or from an object of that shape
// inside another record (the weather's emitters); keyed by the record's name.
WaterEffect ReadWaterEffect(const engine::RecordReader& record);

// Reads data/WaterEffect.json from `folder`; throws engine::DataError with one line naming the
// record and the field on a missing, unknown or mistyped field or a value out of range.
WaterEffectData LoadWaterEffectData(const std::filesystem::path& folder);

// Sets up a particle system to look like the effect (capacity, modules and material); it does not
// start playing.
void ConfigureWaterEffect(engine::ParticleSystem& particles, const WaterEffect& effect);

}  // namespace game
