/*
 * Turns the flag's data record into a FlagData, one field at a time with its allowed range, so
 * that FlagModel can build from the values without checking them again.
 */
#include "game/player/FlagData.h"

#include <cstdint>
#include <string>

#include "engine/data/DataFile.h"

namespace game {

using engine::DataFile;
using engine::RecordReader;

namespace {

constexpr float kBig = 1.0e4f;

engine::Vector3 ReadScale(const RecordReader& r, std::string_view name) {
    engine::Vector3 s = r.Vector3(name, 0.0f, 100.0f);
    // Zero is shut out because FlagModel multiplies the link length by MinScale.x, and a zero
    // there would stack the whole chain on the pole. The test is negated so that a NaN, which
    // fails both comparisons, is refused too.
    for (float v : {s.x, s.y, s.z})
        if (!(v > 0.0f && v <= 100.0f)) r.Fail(name, "must lie within (0, 100]");
    return s;
}

FlagData ReadFlag(const RecordReader& r) {
    FlagData f;
    f.MinScale = ReadScale(r, "MinScale");
    f.MaxScale = ReadScale(r, "MaxScale");
    f.ScaleSpeed = r.Float("ScaleSpeed", 0.0f, kBig);
    f.ConstantForce = r.Vector3("ConstantForce", -kBig, kBig);
    f.MinRandomForce = r.Vector3("MinRandomForce", -kBig, kBig);
    f.MaxRandomForce = r.Vector3("MaxRandomForce", -kBig, kBig);
    f.ForceChangeInterval = r.Float("ForceChangeInterval", 0.0f, kBig);
    f.GlideForceBoost = r.Float("GlideForceBoost", 0.0f, 100.0f);
    // At least one link, so the chain always has a body beyond the pole.
    f.Segments = r.Int("Segments", 1, 32);
    f.SegmentLength = r.Float("SegmentLength", 0.01f, 10.0f);
    f.SegmentHeight = r.Float("SegmentHeight", 0.01f, 10.0f);
    // A weightless link would take any force without bound.
    f.SegmentMass = r.Float("SegmentMass", 0.001f, kBig);
    f.SegmentDrag = r.Float("SegmentDrag", 0.0f, 100.0f);
    f.SegmentGravityScale = r.Float("SegmentGravityScale", -10.0f, 10.0f);
    f.FieldColor = r.Color("FieldColor");
    f.BandColor = r.Color("BandColor");
    return f;
}

}  // namespace

FlagData LoadFlagData(const std::filesystem::path& folder) {
    return DataFile::Read(folder, "Flag", [](DataFile& file) { return ReadFlag(file.Record()); });
}

}  // namespace game
