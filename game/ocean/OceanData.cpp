/*
 * Loads the ocean's settings from data files and refuses bad values while reading, so a struct
 * that comes back already keeps the ranges and orderings checked here. A loader opens its record
 * through DataFile::Read, fills a struct with range-checked fields, then compares fields with one
 * another. Later steps lean on earlier ones: the grid sizes are divided by the vertex spacing
 * after that spacing is known to be positive. CheckWaveProfiles stands apart because it needs a
 * level's factor, so it has to be called once both the waves and that factor are known.
 */
#include "game/ocean/OceanData.h"

#include <algorithm>
#include <cfloat>
#include <string>
#include <vector>

#include "engine/data/DataFile.h"
#include "game/framework/Enums.h"

namespace game {

using engine::DataFile;
using engine::RecordReader;
using Enums::WaveType;

namespace {

constexpr float kBig = 1.0e6f;
// How far from the origin anything may be placed in the scene.
constexpr float kPlace = 10000.0f;

void CheckOrder(const RecordReader& r, const char* minName, float min, const char* maxName,
                float max) {
    // Equal values pass and pin the setting to one number. The error is reported on the maximum
    // and names the minimum.
    if (min > max) r.Fail(maxName, std::string("must not be below ") + minName);
}

void CheckPositiveXZ(const RecordReader& r, const char* name, const engine::Vector3& v) {
    // The comparisons are negated so that a NaN, which fails every one of them, is refused too.
    // The spacing's x and z are divided by later and cannot be 0; y can.
    if (!(v.x > 0.0f) || !(v.z > 0.0f) || !(v.x <= kBig) || !(v.z <= kBig) || !(v.y >= 0.0f) ||
        !(v.y <= kBig))
        r.Fail(name, "x and z must be above 0 and y at least 0");
}

WaveConfig ReadWaveConfig(const RecordReader& r) {
    WaveConfig c;
    // The choice's place in this list is cast straight to the enum, so the names must stay in the
    // order of the WaveType values.
    c.WaveType = static_cast<WaveType>(
        r.Choice("WaveType", {"Start", "Swell", "Tsunami", "Rolling", "Launcher", "Mega",
                              "Tutorial", "TutorialLaunch"}));
    c.RandomPool = r.Bool("RandomPool");
    c.Probability = r.Float("Probability", 0.0f, kBig);
    c.ProbabilityFactor = r.Float("ProbabilityFactor", 0.0f, 100.0f);
    c.MinWidth = r.Float("MinWidth", 0.01f, kBig);
    c.MaxWidth = r.Float("MaxWidth", 0.01f, kBig);
    CheckOrder(r, "MinWidth", c.MinWidth, "MaxWidth", c.MaxWidth);
    c.MinRatio = r.Float("MinRatio", 0.0f, 10.0f);
    c.MaxRatio = r.Float("MaxRatio", 0.0f, 10.0f);
    CheckOrder(r, "MinRatio", c.MinRatio, "MaxRatio", c.MaxRatio);
    c.MinProfile = r.Float("MinProfile", 0.01f, 0.99f);
    c.MaxProfile = r.Float("MaxProfile", 0.01f, 0.99f);
    CheckOrder(r, "MinProfile", c.MinProfile, "MaxProfile", c.MaxProfile);
    // Unlike the other minimum and maximum pairs here, spacing may be negative.
    c.MinSpacing = r.Float("MinSpacing", -kBig, kBig);
    c.MaxSpacing = r.Float("MaxSpacing", -kBig, kBig);
    CheckOrder(r, "MinSpacing", c.MinSpacing, "MaxSpacing", c.MaxSpacing);
    c.AllowStack = r.Bool("AllowStack");
    c.MinStackDistance = r.Float("MinStackDistance", 0.0f, kBig);
    c.StackProbability = r.Float("StackProbability", 0.0f, 1.0f);
    c.StackProbabilityFactor = r.Float("StackProbabilityFactor", 0.0f, 100.0f);
    return c;
}

engine::Color ReadColor(const RecordReader& r, const char* name) {
    std::vector<float> c = r.FloatArray(name, 0.0f, 1.0f);
    // This has to come before the indexing below, which relies on four elements being there.
    if (c.size() != 4) r.Fail(name, "must be four numbers (red, green, blue, alpha)");
    return {c[0], c[1], c[2], c[3]};
}

// The grid fields the sea and the waterfall configs share.
template <typename GridConfig>
void ReadGrid(const RecordReader& r, GridConfig& c) {
    // The range lets 0 through because it covers all three axes and y may be 0; the check after it
    // then refuses 0 for x and z.
    c.VertexSpacing = r.Vector3("VertexSpacing", 0.0f, 1000.0f);
    CheckPositiveXZ(r, "VertexSpacing", c.VertexSpacing);
    c.VertexHeight = r.Float("VertexHeight", 0.0f, 100.0f);
    c.Size = r.Vector3("Size", 0.0f, 100000.0f);
    CheckPositiveXZ(r, "Size", c.Size);
    c.MaxVelocity = r.Float("MaxVelocity", 0.0f, 100.0f);
    c.MinVelocity = r.Float("MinVelocity", 0.0f, 100.0f);
    CheckOrder(r, "MinVelocity", c.MinVelocity, "MaxVelocity", c.MaxVelocity);
}

// A reset shorter than one column would flip the flow offset without moving a vertex.
template <typename GridConfig>
void ReadFlowResetDistance(const RecordReader& r, GridConfig& c) {
    // Call this after ReadGrid, since it compares with the VertexSpacing read there. With a
    // spacing of 2, a distance of 1.5 is refused and 2 is accepted.
    c.FlowResetDistance = r.Float("FlowResetDistance", 0.0f, kBig);
    if (c.FlowResetDistance < c.VertexSpacing.x)
        r.Fail("FlowResetDistance", "must be at least one vertex spacing (VertexSpacing x)");
}

}  // namespace

OceanLook LoadOceanLook(const std::filesystem::path& folder) {
    return DataFile::Read(folder, "OceanLook", [](DataFile& file) {
        RecordReader r = file.Record();
        OceanLook look;
        look.DeepColor = ReadColor(r, "DeepColor");
        look.ShallowColor = ReadColor(r, "ShallowColor");
        look.CrestColor = ReadColor(r, "CrestColor");
        look.Opacity = r.Float("Opacity", 0.0f, 1.0f);
        look.ShallowHeight = r.Float("ShallowHeight", 0.01f, kBig);
        look.CrestHeight = r.Float("CrestHeight", 0.01f, kBig);
        // Equal heights are refused as well, which CheckOrder would let through.
        if (!(look.CrestHeight > look.ShallowHeight))
            r.Fail("CrestHeight", "must be above ShallowHeight");
        return look;
    });
}

WaterfallScenery LoadWaterfallScenery(const std::filesystem::path& folder) {
    return DataFile::Read(folder, "WaterfallScenery", [](DataFile& file) {
        RecordReader r = file.Record();
        WaterfallScenery s;
        s.Key = r.String("Key");
        if (s.Key.empty()) r.Fail("Key", "must not be empty");
        s.WaterColor = ReadColor(r, "WaterColor");
        s.Opacity = r.Float("Opacity", 0.0f, 1.0f);
        s.CliffColor = ReadColor(r, "CliffColor");
        s.TopColor = ReadColor(r, "TopColor");
        s.CliffSize = r.Vector3("CliffSize", 0.0f, 10000.0f);
        CheckPositiveXZ(r, "CliffSize", s.CliffSize);
        return s;
    });
}

engine::Vector3 LoadOceanPosition(const std::filesystem::path& folder) {
    return DataFile::Read(folder, "OceanPlacement", [](DataFile& file) {
        return file.Record().Vector3("Position", -kPlace, kPlace);
    });
}

OceanMeshConfig LoadOceanMeshConfig(const std::filesystem::path& folder) {
    return DataFile::Read(folder, "OceanMeshConfig", [](DataFile& file) {
        RecordReader r = file.Record();
        OceanMeshConfig c;
        ReadGrid(r, c);
        c.WaveOffsetPosition = r.Vector3("WaveOffsetPosition", -1000.0f, 1000.0f);
        c.WaveDepth = r.Float("WaveDepth", 0.01f, kBig);
        ReadFlowResetDistance(r, c);
        // The render and index buffers hold three entries per triangle.
        float columns = c.Size.x / c.VertexSpacing.x, rows = c.Size.z / c.VertexSpacing.z;
        if (columns < 2.0f || rows < 2.0f)
            r.Fail("Size", "must hold at least two columns and two rows");
        // A grid cell takes two triangles of three indices, hence the 6; the extra column allows
        // for the longer odd rows. 499 columns by 1000 rows gives 6 * 500 * 1000 = 3,000,000 and
        // passes, while 500 columns gives 3,006,000 and fails.
        if (6.0f * (columns + 1.0f) * rows > 3.0e6f)
            r.Fail("Size", "makes too many triangles for one mesh");
        return c;
    });
}

WaterfallMeshConfig LoadWaterfallMeshConfig(const std::filesystem::path& folder) {
    return DataFile::Read(folder, "WaterfallMeshConfig", [](DataFile& file) {
        RecordReader r = file.Record();
        WaterfallMeshConfig c;
        ReadGrid(r, c);
        c.FlowVelocity = r.Float("FlowVelocity", 0.0f, 1000.0f);
        c.FallRadius = r.Float("FallRadius", 0.01f, kBig);
        c.FallHeight = r.Float("FallHeight", 0.0f, kBig);
        ReadFlowResetDistance(r, c);
        // The sheet is longer than Size.x: the drop and the curve add columns too, so all three
        // lengths count towards the triangle limit below.
        float columns = (c.FallHeight + c.Size.x + c.CurveDistance()) / c.VertexSpacing.x;
        float rows = c.Size.z / c.VertexSpacing.z;
        if (rows < 2.0f) r.Fail("Size", "must hold at least two rows");
        if (6.0f * (columns + 1.0f) * rows > 3.0e6f)
            r.Fail("Size", "makes too many triangles for one mesh");
        return c;
    });
}

WaveManagerConfig LoadWaveManagerConfig(const std::filesystem::path& folder) {
    WaveManagerConfig c = DataFile::Read(folder, "WaveManager", [](DataFile& file) {
        RecordReader r = file.Record();
        WaveManagerConfig m;
        m.FlattenWaveSpeed = r.Float("FlattenWaveSpeed", 0.0f, kBig);
        m.WaveSoundKey = r.String("WaveSoundKey");
        if (m.WaveSoundKey.empty()) r.Fail("WaveSoundKey", "must not be empty");
        m.BasePitch = r.Float("BasePitch", 0.01f, 10.0f);
        m.MaxPitch = r.Float("MaxPitch", 0.01f, 10.0f);
        m.BaseVolume = r.Float("BaseVolume", 0.0f, 1.0f);
        m.MaxVolume = r.Float("MaxVolume", 0.0f, 1.0f);
        m.BaseHeight = r.Float("BaseHeight", 0.0f, kBig);
        m.MaxHeight = r.Float("MaxHeight", 0.0f, kBig);
        if (!(m.MaxHeight > m.BaseHeight)) r.Fail("MaxHeight", "must be above BaseHeight");
        m.MaxStack = r.Int("MaxStack", 0, 100);
        m.NarrowAspectStartWaveFactor = r.Float("NarrowAspectStartWaveFactor", 0.01f, 10.0f);
        return m;
    });
    // The waves live in a second file, and its records are appended to the config the first read
    // returned, so the two reads must keep this order.
    DataFile::Read(folder, "WaveConfig", [&c](DataFile& file) {
        for (const RecordReader& r : file.Records()) c.WaveConfigs.push_back(ReadWaveConfig(r));
        // Every type the spawner's rules can choose needs a shape.
        for (WaveType type : {WaveType::Start, WaveType::Tutorial, WaveType::TutorialLaunch,
                              WaveType::Tsunami, WaveType::Swell}) {
            // One record of the type is enough, and several of the same type are accepted.
            // Rolling, Launcher and Mega are not in the list, so the data may leave them out.
            bool found = std::any_of(c.WaveConfigs.begin(), c.WaveConfigs.end(),
                                     [type](const WaveConfig& w) { return w.WaveType == type; });
            if (!found)
                throw engine::DataError(file.Label() + ": no record for the wave type " +
                                        Enums::Name(type) + ", which the spawner can choose");
        }
    });
    return c;
}

OceanData LoadOceanData(const std::filesystem::path& folder) {
    OceanData data;
    // An exception from one loader ends the whole load, so the caller never receives a partly
    // filled OceanData.
    data.Ocean = LoadOceanMeshConfig(folder);
    data.Waves = LoadWaveManagerConfig(folder);
    data.Waterfall = LoadWaterfallMeshConfig(folder);
    data.Look = LoadOceanLook(folder);
    data.Position = LoadOceanPosition(folder);
    data.Scenery = LoadWaterfallScenery(folder);
    return data;
}

void CheckWaveProfiles(const WaveManagerConfig& waves, float waveProfileFactor) {
    // The difficulty factor runs between 1 and the level's maximum.
    float low = std::min(1.0f, waveProfileFactor), high = std::max(1.0f, waveProfileFactor);
    for (const WaveConfig& c : waves.WaveConfigs) {
        // A profile must stay strictly between 0 and 1 at both ends of the factor's run. With a
        // factor of 1.2, low is 1 and high is 1.2: a MaxProfile of 0.8 reaches 0.96 and passes,
        // while 0.85 reaches 1.02 and throws. A factor below 1 leaves high at 1 and scales
        // MinProfile down instead.
        if (c.MinProfile * low > 0.0f && c.MaxProfile * high < 1.0f) continue;
        throw engine::DataError(
            std::string("data/WaveConfig.json: ") + Enums::Name(c.WaveType) +
            ": MaxProfile: times the level's WaveProfileFactor reaches 1 or more");
    }
}

}  // namespace game
