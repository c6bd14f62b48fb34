/*
 * Turns seven JSON record files into typed maps, applying range and order checks on the way, and
 * later hands one body pointers to its own records. Loading goes through ReadKind, which runs one
 * Read function over each record of a file; lookup goes through Find, which uses the same kind
 * names for its error text. The pointers handed out lead into the loaded maps and the sound data,
 * so both must outlive whatever holds them. Binding writes clips and groups into the sound records
 * in place, so a body's sound pointer sees them whether it was looked up before or after.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/data/DataError.h"
#include "engine/data/DataFile.h"
#include "game/audio/GameAudio.h"
#include "game/player/BodyRecordFields.h"
#include "game/player/FloatableConfigs.h"

namespace game {

using engine::DataFile;
using engine::RecordReader;

namespace {

using namespace BodyRecordFields;

MotionConfig ReadMotion(const RecordReader& r) {
    MotionConfig c;
    c.MinRockSpeed = Positive(r, "MinRockSpeed");
    c.MaxRockSpeed = Positive(r, "MaxRockSpeed");
    CheckNotBelow(r, "MinRockSpeed", c.MinRockSpeed, "MaxRockSpeed", c.MaxRockSpeed);
    c.MaxRockRotation = r.Vector3("MaxRockRotation", -kAngle, kAngle);
    // The read above allows one symmetric range for the whole vector; this narrows each component,
    // the unused y included. MaxRockRotation (10, 0, 95) fails on its z. The test is written as a
    // negated "inside" so that a NaN, for which both comparisons are false, fails too.
    for (float v : {c.MaxRockRotation.x, c.MaxRockRotation.y, c.MaxRockRotation.z})
        if (!(v >= 0.0f && v <= 90.0f)) r.Fail("MaxRockRotation", "must lie within [0, 90]");
    return c;
}

GravityConfig ReadGravity(const RecordReader& r) {
    GravityConfig c;
    // Signed, so it is not read with Positive: a body that falls needs a negative value here.
    c.Gravity = Any(r, "Gravity");
    c.FloatMinDeceleration = Any(r, "FloatMinDeceleration");
    c.FloatDefaultDeceleration = Any(r, "FloatDefaultDeceleration");
    c.FloatMaxDeceleration = Any(r, "FloatMaxDeceleration");
    c.FloatMinVelocity = Any(r, "FloatMinVelocity");
    c.FloatDefaultVelocity = Any(r, "FloatDefaultVelocity");
    c.FloatMaxVelocity = Any(r, "FloatMaxVelocity");
    c.FloatMinGravityFactor = r.Float("FloatMinGravityFactor", 0.0f, 1.0f);
    // The closed range needs the extra test below for its upper end: 0.75 leaves 0.25 to divide
    // by, while 1 would leave 0. The struct's own default is 1, so a record has to bring a smaller
    // value.
    c.FloatMaxGravityFactor = r.Float("FloatMaxGravityFactor", 0.0f, 1.0f);
    // The sail's pose divides by 1 - FloatMaxGravityFactor.
    if (!(c.FloatMaxGravityFactor < 1.0f)) r.Fail("FloatMaxGravityFactor", "must be below 1");
    return c;
}

SurfaceTensionConfig ReadSurfaceTension(const RecordReader& r) {
    SurfaceTensionConfig c;
    c.MinSurfaceTensionRange = Any(r, "MinSurfaceTensionRange");
    c.MidSurfaceTensionRange = Any(r, "MidSurfaceTensionRange");
    c.MaxSurfaceTensionRange = Any(r, "MaxSurfaceTensionRange");
    // Two pairwise checks order the whole band, Min below Mid below Max, so both of its halves
    // keep a width. The tensions read next are tied to these depths by position and have no order
    // of their own.
    CheckAbove(r, "MinSurfaceTensionRange", c.MinSurfaceTensionRange, "MidSurfaceTensionRange",
               c.MidSurfaceTensionRange);
    CheckAbove(r, "MidSurfaceTensionRange", c.MidSurfaceTensionRange, "MaxSurfaceTensionRange",
               c.MaxSurfaceTensionRange);
    c.MinSurfaceTension = Any(r, "MinSurfaceTension");
    c.MidSurfaceTension = Any(r, "MidSurfaceTension");
    c.MaxSurfaceTension = Any(r, "MaxSurfaceTension");
    c.MinStoppingSurfaceTension = Any(r, "MinStoppingSurfaceTension");
    c.MidStoppingSurfaceTension = Any(r, "MidStoppingSurfaceTension");
    c.MaxStoppingSurfaceTension = Any(r, "MaxStoppingSurfaceTension");
    c.SnapSlideAngleRange = r.Float("SnapSlideAngleRange", 0.0f, kAngle);
    c.SnapSlideVelocityRange = Positive(r, "SnapSlideVelocityRange");
    c.TensionBoostStartSpeed = Positive(r, "TensionBoostStartSpeed");
    c.TensionBoostEndSpeed = Positive(r, "TensionBoostEndSpeed");
    c.TensionBoostFactor = r.Float("TensionBoostFactor", 0.0f, 100.0f);
    // The two speeds are compared only while the boost is on. With a factor of 0 a record may
    // leave both at the same value, which would otherwise be refused.
    if (c.TensionBoostFactor > 0.0f)
        CheckAbove(r, "TensionBoostStartSpeed", c.TensionBoostStartSpeed, "TensionBoostEndSpeed",
                   c.TensionBoostEndSpeed);
    c.AngleBoostFactor = r.Float("AngleBoostFactor", 0.0f, 100.0f);
    c.VelocityBoostFactor = r.Float("VelocityBoostFactor", 0.0f, 100.0f);
    c.MinBoostVelocity = Any(r, "MinBoostVelocity");
    c.MaxBoostVelocity = Any(r, "MaxBoostVelocity");
    CheckAbove(r, "MinBoostVelocity", c.MinBoostVelocity, "MaxBoostVelocity", c.MaxBoostVelocity);
    c.JumpCharacterVelocityFactor = Positive(r, "JumpCharacterVelocityFactor");
    c.MinJumpVelocity = Positive(r, "MinJumpVelocity");
    c.MinWaveJumpRatio = Positive(r, "MinWaveJumpRatio");
    return c;
}

BuoyancyConfig ReadBuoyancy(const RecordReader& r) {
    BuoyancyConfig c;
    c.DragFactor = Positive(r, "DragFactor");
    // The lower bound of 0.01 rules out zero as well as negative speeds; BuoyancyFactorAngleRange
    // below gets the same floor.
    c.MaxWaterVelocity = r.Float("MaxWaterVelocity", 0.01f, kBig);
    c.MinBuoyancyFactor = r.Float("MinBuoyancyFactor", 0.0f, 10.0f);
    c.NegativeAngleMinBuoyancyFactor = r.Float("NegativeAngleMinBuoyancyFactor", 0.0f, 10.0f);
    c.BuoyancyFactorAngleRange = r.Float("BuoyancyFactorAngleRange", 0.01f, kAngle);
    c.MinBuoyancy = Any(r, "MinBuoyancy");
    c.MaxBuoyancy = Any(r, "MaxBuoyancy");
    c.BuoyancyMinRange = Positive(r, "BuoyancyMinRange");
    c.BuoyancyMaxRange = Positive(r, "BuoyancyMaxRange");
    CheckAbove(r, "BuoyancyMinRange", c.BuoyancyMinRange, "BuoyancyMaxRange", c.BuoyancyMaxRange);
    c.DiveBuoyancy = Any(r, "DiveBuoyancy");
    c.DiveBuoyancyDepth = Positive(r, "DiveBuoyancyDepth");
    c.MaxDiveBuoyancyAngle = Angle(r, "MaxDiveBuoyancyAngle");
    c.MinDiveBuoyancyAngle = Angle(r, "MinDiveBuoyancyAngle");
    // The check takes the lower bound first, although the record's maximum is read first. Swapping
    // the pairs would refuse the valid records.
    CheckAbove(r, "MinDiveBuoyancyAngle", c.MinDiveBuoyancyAngle, "MaxDiveBuoyancyAngle",
               c.MaxDiveBuoyancyAngle);
    return c;
}

RotationConfig ReadRotation(const RecordReader& r) {
    RotationConfig c;
    c.MaxWaterRotationHeight = Positive(r, "MaxWaterRotationHeight");
    c.WaterRotationSpeed = Positive(r, "WaterRotationSpeed");
    c.UnderWaterRotationSpeed = Any(r, "UnderWaterRotationSpeed");
    c.FloatRotationSpeed = Positive(r, "FloatRotationSpeed");
    c.MinAirRotationSpeed = Any(r, "MinAirRotationSpeed");
    c.MaxAirRotationSpeed = Any(r, "MaxAirRotationSpeed");
    c.MaxAirRotationSpeedHeight = r.Float("MaxAirRotationSpeedHeight", 0.01f, kBig);
    // The only field here that must be negative: the range ends at -0.01, so neither 0 nor an
    // upward speed is accepted.
    c.MinAirRotationVerticalVelocity = r.Float("MinAirRotationVerticalVelocity", -kBig, -0.01f);
    c.MaxBodyAngle = Angle(r, "MaxBodyAngle");
    c.MinBodyAngle = Angle(r, "MinBodyAngle");
    CheckNotBelow(r, "MinBodyAngle", c.MinBodyAngle, "MaxBodyAngle", c.MaxBodyAngle);
    c.MaxFloatAngle = Angle(r, "MaxFloatAngle");
    c.DefaultFloatAngle = Angle(r, "DefaultFloatAngle");
    c.MinFloatAngle = Angle(r, "MinFloatAngle");
    // Together with the next check this gives Min <= Default <= Max, so the default angle lies
    // between the limits: -10, 0, 20 passes, while -10, 30, 20 fails on the second check.
    CheckNotBelow(r, "MinFloatAngle", c.MinFloatAngle, "DefaultFloatAngle", c.DefaultFloatAngle);
    CheckNotBelow(r, "DefaultFloatAngle", c.DefaultFloatAngle, "MaxFloatAngle", c.MaxFloatAngle);
    return c;
}

VelocityConfig ReadVelocity(const RecordReader& r) {
    VelocityConfig c;
    // The position of the text in this list is cast straight to the enum, so the list must keep
    // the order of the enum's values: "PlayerRelative" stands at index 1 and
    // VelocityMode::PlayerRelative is 1. Reordering either side alone would load the wrong mode
    // without an error.
    c.VelocityMode = static_cast<Enums::VelocityMode>(
        r.Choice("VelocityMode", {"Free", "PlayerRelative", "WorldRelative"}));
    c.RelativeVelocity = Any(r, "RelativeVelocity");
    c.UpwardsAcceleration = Any(r, "UpwardsAcceleration");
    c.UpwardsAccelerationVelocityFactor = Any(r, "UpwardsAccelerationVelocityFactor");
    c.DownwardsAcceleration = Any(r, "DownwardsAcceleration");
    c.DownwardsAccelerationVelocityFactor = Any(r, "DownwardsAccelerationVelocityFactor");
    c.AccelerationRange = Positive(r, "AccelerationRange");
    c.AccelerationHeight = Positive(r, "AccelerationHeight");
    c.SurfaceDeceleration = Any(r, "SurfaceDeceleration");
    c.InWaveDeceleration = Any(r, "InWaveDeceleration");
    c.SubmergedDeceleration = Any(r, "SubmergedDeceleration");
    c.MaxDecelerationDepth = r.Float("MaxDecelerationDepth", 0.01f, kBig);
    return c;
}

FloatableParticleConfig ReadParticles(const RecordReader& r) {
    FloatableParticleConfig c;
    c.SplashVelocity = Positive(r, "SplashVelocity");
    c.SplashInterval = Positive(r, "SplashInterval");
    c.SplashPerVelocity = Positive(r, "SplashPerVelocity");
    // An empty key is meaningful: FloatableParticles returns early on it, which turns the effect
    // off. The ripple, hit and crash keys below work the same way.
    c.SplashParticleKey = r.String("SplashParticleKey");
    c.RippleVelocity = Any(r, "RippleVelocity");
    c.RippleInterval = Positive(r, "RippleInterval");
    c.RipplePerVelocity = Positive(r, "RipplePerVelocity");
    c.RippleParticleKey = r.String("RippleParticleKey");
    c.RippleOffset = r.Vector3("RippleOffset", -100.0f, 100.0f);
    c.HitParticleKey = r.String("HitParticleKey");
    c.CrashParticleKey = r.String("CrashParticleKey");
    return c;
}

// One file of records keyed by body name; at least one record.
template <class Record, class Read>
RecordsByName<Record> ReadKind(const std::filesystem::path& folder, std::string_view kind,
                               Read read) {
    return DataFile::Read(folder, kind, [&](DataFile& file) {
        RecordsByName<Record> records;
        // The record is read, and so checked, before it is inserted. If a name came up twice,
        // emplace would keep the first record and drop the later one.
        for (const RecordReader& r : file.Records()) records.emplace(r.RecordName(), read(r));
        // A file without records is refused while loading, where the message can name the file,
        // instead of at the first body lookup.
        if (records.empty()) throw engine::DataError(file.Label() + ": holds no record");
        return records;
    });
}

// Looks a body up without building a std::string, which the map's transparent std::less<> allows.
// The result is never null: a body without a record throws, for example "data/GravityConfig.json:
// no record for the body Ghost". The pointer leads to the map's own entry and stays valid as long
// as that entry does.
template <class Record>
const Record* Find(const RecordsByName<Record>& records, std::string_view kind,
                   std::string_view body) {
    auto it = records.find(body);
    if (it == records.end())
        throw engine::DataError("data/" + std::string(kind) + ".json: no record for the body " +
                                std::string(body));
    return &it->second;
}

}  // namespace

// The files are read one after another and the first failure throws out of here, so a caller gets
// either all seven maps or none. A kind name given here must match the one in
// FindFloatableRecords, or the errors there would name another file.
FloatableData LoadFloatableData(const std::filesystem::path& folder) {
    FloatableData d;
    d.Motion = ReadKind<MotionConfig>(folder, "MotionConfig", ReadMotion);
    d.Gravity = ReadKind<GravityConfig>(folder, "GravityConfig", ReadGravity);
    d.SurfaceTension =
        ReadKind<SurfaceTensionConfig>(folder, "SurfaceTensionConfig", ReadSurfaceTension);
    d.Buoyancy = ReadKind<BuoyancyConfig>(folder, "BuoyancyConfig", ReadBuoyancy);
    d.Rotation = ReadKind<RotationConfig>(folder, "RotationConfig", ReadRotation);
    d.Velocity = ReadKind<VelocityConfig>(folder, "VelocityConfig", ReadVelocity);
    d.Particles =
        ReadKind<FloatableParticleConfig>(folder, "FloatableParticleConfig", ReadParticles);
    return d;
}

// Fills every pointer or throws at the first kind that lacks the body, so the result needs no null
// checks. Nothing is copied: the records belong to `data` and `sound`.
FloatableRecords FindFloatableRecords(const FloatableData& data, const SoundData& sound,
                                      std::string_view body) {
    FloatableRecords r;
    r.Motion = Find(data.Motion, "MotionConfig", body);
    r.Gravity = Find(data.Gravity, "GravityConfig", body);
    r.SurfaceTension = Find(data.SurfaceTension, "SurfaceTensionConfig", body);
    r.Buoyancy = Find(data.Buoyancy, "BuoyancyConfig", body);
    r.Rotation = Find(data.Rotation, "RotationConfig", body);
    r.Velocity = Find(data.Velocity, "VelocityConfig", body);
    r.Particles = Find(data.Particles, "FloatableParticleConfig", body);
    // The sound records are a plain sequence, not a map by name, so they are searched in order and
    // the first one whose Name equals the body is taken.
    auto config = std::find_if(sound.SoundConfigs.begin(), sound.SoundConfigs.end(),
                               [&](const SoundConfig& c) { return c.Name == body; });
    if (config == sound.SoundConfigs.end())
        throw engine::DataError("data/SoundConfig.json: no record for the body " +
                                std::string(body));
    // Points at the element inside SoundConfigs; anything that relocates or removes that element
    // afterwards would leave the pointer dangling.
    r.Sound = &*config;
    return r;
}

void BindFloatableSounds(SoundData& sound, engine::AudioMixer& mixer) {
    for (SoundConfig& c : sound.SoundConfigs) {
        // The loop goes over addresses, so the assignment reaches the record itself and not a
        // copy. A clip field added to SoundConfig must be listed here too, or its Clip is not set
        // by this function; the same goes for the groups below.
        for (SoundClipRef* clip : {&c.TouchWaterSound, &c.EnterWaterSound, &c.ExitWaterSound,
                                   &c.HitSound, &c.GlideSound, &c.WaterSlideSound})
            clip->Clip = GameAudio::Clip(clip->Name);
        for (MixerGroupRef* group : {&c.HitAudioGroup, &c.AudioGroup})
            group->Group = GameAudio::Group(mixer, group->Name);
    }
}

}  // namespace game
