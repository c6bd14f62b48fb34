/*
 * Reads the whale's record field by field, each number within a fixed range, and then checks what
 * a range cannot express. Effect keys are looked up in the water effects passed in, so those must
 * be loaded first.
 */
#include "game/hazards/WhaleData.h"

#include "engine/data/DataFile.h"
#include "game/player/WaterEffects.h"

namespace game {

namespace {

constexpr float kPlace = 1000.0f;

// Checks the key while loading, so the failure names the field instead of showing up when the
// whale first splashes.
std::string ReadEffectKey(const engine::RecordReader& r, std::string_view name,
                          const WaterEffectData& effects) {
    std::string key = r.String(name);
    if (!WaterEffects::Find(effects, key)) r.Fail(name, "no water effect has this key");
    return key;
}

WhaleData ReadWhale(const engine::RecordReader& r, const WaterEffectData& effects) {
    WhaleData w;
    w.MinVelocityPosition = r.Vector3("MinVelocityPosition", -kPlace, kPlace);
    w.MaxVelocityPosition = r.Vector3("MaxVelocityPosition", -kPlace, kPlace);
    // A whale that cannot move would never leave its first place.
    w.SwimVelocity = r.Float("SwimVelocity", 0.01f, 1000.0f);
    w.MinVelocity = r.Float("MinVelocity", 0.0f, 1000.0f);
    w.MaxVelocity = r.Float("MaxVelocity", 0.0f, 1000.0f);
    // Equal values fail too, since the whale spreads its two places over the difference.
    // Difficulty scales the minimum later, so Whale still checks the range itself.
    if (w.MaxVelocity <= w.MinVelocity) r.Fail("MaxVelocity", "must be above MinVelocity");
    w.SplashParticleKey = ReadEffectKey(r, "SplashParticleKey", effects);
    w.RippleParticleKey = ReadEffectKey(r, "RippleParticleKey", effects);
    w.SplashParticleOffset = r.Vector3("SplashParticleOffset", -kPlace, kPlace);
    w.RippleParticleOffset = r.Vector3("RippleParticleOffset", -kPlace, kPlace);
    w.EmergeDelay = r.Float("EmergeDelay", 0.0f, 600.0f);
    w.AvoidIcebergOffset = r.Vector3("AvoidIcebergOffset", -kPlace, kPlace);
    w.MouthColliderOffset = r.Vector3("MouthColliderOffset", -kPlace, kPlace);
    w.MouthColliderSize = r.Vector3("MouthColliderSize", 0.0f, kPlace);
    // The range above starts at 0, so flat boxes are caught here: a size of (2, 0, 3) is refused.
    for (float v : {w.MouthColliderSize.x, w.MouthColliderSize.y, w.MouthColliderSize.z})
        if (v <= 0.0f) r.Fail("MouthColliderSize", "every side must be above 0");
    return w;
}

}  // namespace

WhaleData LoadWhaleData(const std::filesystem::path& folder, const WaterEffectData& effects) {
    return engine::DataFile::Read(
        folder, "Whale", [&](engine::DataFile& file) { return ReadWhale(file.Record(), effects); });
}

}  // namespace game
