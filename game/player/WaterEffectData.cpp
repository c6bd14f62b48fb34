/*
 * Reads the water effects' looks from their records and applies a look to a particle system.
 * ReadWaterEffect checks one record field by field, and LoadWaterEffectData runs it over the whole
 * file. ConfigureWaterEffect later copies the finished struct into the system's modules and
 * material without checking again, so it relies on the limits enforced while reading.
 */
#include <cstdint>
#include <string>

#include "engine/data/DataError.h"
#include "engine/data/DataFile.h"
#include "engine/render/Material.h"
#include "game/player/WaterEffect.h"

namespace game {

using engine::DataFile;
using engine::RecordReader;

namespace {

constexpr float kBig = 1.0e4f;
// Upper limit for both the capacity and the burst of one effect.
constexpr int kMaxParticles = 4096;

// A constant, or [min, max] for a value drawn per particle.
engine::MinMaxCurve ReadRange(const RecordReader& r, std::string_view name, float min, float max) {
    // One number gives a constant and two give a range: [2] is 2 for each particle, [0.5, 1.5] is
    // drawn between the two. An empty list or three numbers fail. The count is checked before the
    // order, as the order test reads the second number.
    std::vector<float> v = r.FloatArray(name, min, max);
    if (v.size() == 1) return engine::MinMaxCurve(v[0]);
    if (v.size() != 2) r.Fail(name, "must hold one number or two (least, most)");
    if (v[1] < v[0]) r.Fail(name, "its most must not be below its least");
    return engine::MinMaxCurve(v[0], v[1]);
}

}  // namespace

// Reads one look; the record's name becomes the pool key.
WaterEffect ReadWaterEffect(const RecordReader& r) {
    WaterEffect e;
    e.Key = r.RecordName();
    e.Prewarm = r.Int("Prewarm", 0, 64);
    e.MaxParticles = r.Int("MaxParticles", 1, kMaxParticles);
    // The minimum keeps a play from having no length at all.
    e.Duration = r.Float("Duration", 0.01f, 60.0f);
    e.WorldSpace = r.Bool("WorldSpace");
    e.RateOverTime = r.Float("RateOverTime", 0.0f, kBig);
    e.BurstCount = r.Int("BurstCount", 0, kMaxParticles);
    e.Lifetime = ReadRange(r, "Lifetime", 0.01f, 60.0f);
    e.Speed = ReadRange(r, "Speed", -kBig, kBig);
    e.Size = ReadRange(r, "Size", 0.0f, 100.0f);
    // Must stay in the same order as the names given to Choice below, whose result is the index
    // here: "Cone" is the fourth name and picks the fourth shape.
    static constexpr engine::ParticleShape kShapes[] = {
        engine::ParticleShape::Point,      engine::ParticleShape::Sphere,
        engine::ParticleShape::Hemisphere, engine::ParticleShape::Cone,
        engine::ParticleShape::Box,        engine::ParticleShape::Circle};
    e.Shape =
        kShapes[r.Choice("Shape", {"Point", "Sphere", "Hemisphere", "Cone", "Box", "Circle"})];
    e.Radius = r.Float("Radius", 0.0f, 100.0f);
    // A cone of a right angle or more would spread without bound.
    e.Angle = r.Float("Angle", 0.0f, 89.0f);
    e.StartColor = r.Color("StartColor");
    e.StartColor2 = r.Color("StartColor2");
    e.EndColor = r.Color("EndColor");
    e.SizeStart = r.Float("SizeStart", 0.0f, 100.0f);
    e.SizeEnd = r.Float("SizeEnd", 0.0f, 100.0f);
    e.Gravity = r.Float("Gravity", -100.0f, 100.0f);
    e.Drift = r.Vector3("Drift", -1000.0f, 1000.0f);
    e.Softness = r.Float("Softness", 0.0f, 1.0f);
    e.Additive = r.Bool("Additive");
    // A burst above the capacity could not be shown in full. Equal numbers pass: 64 of 64 is fine,
    // 65 of 64 fails.
    if (e.BurstCount > e.MaxParticles) r.Fail("BurstCount", "must not exceed MaxParticles");
    return e;
}

// The effects keep the order of the file; a file without records is an error.
WaterEffectData LoadWaterEffectData(const std::filesystem::path& folder) {
    return DataFile::Read(folder, "WaterEffect", [](DataFile& file) {
        WaterEffectData effects;
        for (const RecordReader& r : file.Records()) effects.push_back(ReadWaterEffect(r));
        if (effects.empty()) throw engine::DataError(file.Label() + ": holds no record");
        return effects;
    });
}

// Overwrites the settings an effect describes and leaves the system stopped, so the caller decides
// when it plays.
void ConfigureWaterEffect(engine::ParticleSystem& p, const WaterEffect& e) {
    p.SetMaxParticles(e.MaxParticles);
    p.Main.Duration = e.Duration;
    // One play per start, as the pooled effects need; WaterEffects::AddEmitter turns looping on
    // afterwards.
    p.Main.Loop = false;
    p.Main.PlayOnAwake = false;
    p.Main.WorldSpace = e.WorldSpace;
    p.Main.StartLifetime = e.Lifetime;
    p.Main.StartSpeed = e.Speed;
    p.Main.StartSize = e.Size;
    p.Main.StartColor = e.StartColor;
    p.Main.StartColor2 = e.StartColor2;
    p.Main.RandomBetweenColors = true;
    p.Main.GravityModifier = e.Gravity;
    p.Emission.Enabled = true;
    p.Emission.RateOverTime = e.RateOverTime;
    engine::ParticleBurst burst;
    // Equal least and most counts make the burst exact instead of random.
    burst.MinCount = burst.MaxCount = e.BurstCount;
    p.Emission.SetBursts(&burst, 1);
    p.Shape.Shape = e.Shape;
    p.Shape.Radius = e.Radius;
    p.Shape.Angle = e.Angle;
    p.VelocityOverLifetime.Enabled = true;
    p.VelocityOverLifetime.X = e.Drift.x;
    p.VelocityOverLifetime.Y = e.Drift.y;
    p.VelocityOverLifetime.Z = e.Drift.z;
    p.ColorOverLifetime.Enabled = true;
    // White leaves the start colour as drawn; the tint then moves towards EndColor, whose default
    // alpha of 0 fades the particle out.
    p.ColorOverLifetime.Start = engine::Color::White();
    p.ColorOverLifetime.End = e.EndColor;
    p.SizeOverLifetime.Enabled = true;
    p.SizeOverLifetime.Start = e.SizeStart;
    p.SizeOverLifetime.End = e.SizeEnd;
    // Softness and blending belong to the material, so they are skipped when the system has none.
    if (engine::Material* m = p.SharedMaterial()) {
        m->SetFloat("_Softness", e.Softness);
        m->SetAdditive(e.Additive);
    }
}

}  // namespace game
