/*
 * Turns data records into the world's spawn settings and its list of decorative items. Values are
 * held to a range as they are read, and ends that must be in order are compared, so a bad field is
 * reported at load under its own name. ReadWorldSpawnSettings fills settings the caller owns from
 * a record the caller already has, while LoadWorldItemConfigs opens its own data file and builds
 * one item per record.
 */
#include "game/world/WorldSpawnData.h"

#include <string>
#include <tuple>

#include "engine/data/DataFile.h"
#include "engine/data/RecordReader.h"

namespace game {

namespace {

using engine::RecordReader;

// How far from the origin anything may be placed, and the largest gap between two groups.
constexpr float kPlace = 10000.0f;
constexpr float kInterval = 100000.0f;

// Checks just that there is a key; whether a pool answers to it shows only when
// WorldManager::HasPool is asked.
std::string Key(const RecordReader& r, const char* name) {
    std::string key = r.String(name);
    if (key.empty()) r.Fail(name, "must not be empty");
    return key;
}

// Both ends of a box or a segment, the first not above the second on any axis.
void VectorRange(const RecordReader& r, const char* minName, const char* maxName, float limit,
                 engine::Vector3& min, engine::Vector3& max) {
    min = r.Vector3(minName, -limit, limit);
    max = r.Vector3(maxName, -limit, limit);
    // One axis out of order is enough to fail: a minimum of (0, 5, 0) with a maximum of (10, 4,
    // 10) is refused for its y.
    if (min.x > max.x || min.y > max.y || min.z > max.z)
        r.Fail(maxName, std::string("must not be below ") + minName + " on any axis");
}

WorldItemConfig ReadWorldItem(const RecordReader& r) {
    WorldItemConfig c;
    c.PoolableKey = Key(r, "PoolableKey");
    c.MinCount = r.Int("MinCount", 0, 100);
    c.MaxCount = r.Int("MaxCount", 0, 100);
    if (c.MaxCount < c.MinCount) r.Fail("MaxCount", "must not be below MinCount");
    // Choice gives the position in the list, so Time has to stay first. The interval limits below
    // serve both types: 0.1 is a tenth of a second for Time and a tenth of a unit for Space.
    c.IntervalType = r.Choice("IntervalType", {"Time", "Space"}) == 0 ? Enums::IntervalType::Time
                                                                      : Enums::IntervalType::Space;
    // A zero gap would spawn a group on every pass.
    std::tie(c.MinInterval, c.MaxInterval) =
        r.FloatRange("MinInterval", "MaxInterval", 0.1f, kInterval);
    // Spacing and position ends are not compared here, so the segment may run either way along an
    // axis, unlike the variance below.
    c.MinSpacing = r.Vector3("MinSpacing", -kPlace, kPlace);
    c.MaxSpacing = r.Vector3("MaxSpacing", -kPlace, kPlace);
    c.MinPosition = r.Vector3("MinPosition", -kPlace, kPlace);
    c.MaxPosition = r.Vector3("MaxPosition", -kPlace, kPlace);
    std::tie(c.MinRotation, c.MaxRotation) =
        r.FloatRange("MinRotation", "MaxRotation", -360.0f, 360.0f);
    // The lower limit keeps zero and negative scales out.
    std::tie(c.MinScale, c.MaxScale) = r.FloatRange("MinScale", "MaxScale", 0.001f, 1000.0f);
    VectorRange(r, "MinVariance", "MaxVariance", 1000.0f, c.MinVariance, c.MaxVariance);
    c.Themes = r.StringArray("Themes");
    return c;
}

}  // namespace

// Writes straight into s, field by field, so when a field fails the ones before it have already
// been replaced.
void ReadWorldSpawnSettings(const RecordReader& r, WorldSpawnSettings& s) {
    s.MountainSpawnPosition = r.Vector3("MountainSpawnPosition", -kPlace, kPlace);
    s.BackMountainSpawnPosition = r.Vector3("BackMountainSpawnPosition", -kPlace, kPlace);
    s.MountainWorldVelocityFactor = r.Float("MountainWorldVelocityFactor", 0.0f, 10.0f);
    s.BackMountainWorldVelocityFactor = r.Float("BackMountainWorldVelocityFactor", 0.0f, 10.0f);
    // A row with no least gap would place a mountain on every pass.
    s.MountainMinSpacing = r.Float("MountainMinSpacing", 0.1f, kPlace);
    s.MountainStartRange = r.Float("MountainStartRange", 0.0f, kPlace);
    s.MountainKey = Key(r, "MountainKey");
    s.BackMountainKey = Key(r, "BackMountainKey");
    s.BombKey = Key(r, "BombKey");
    s.PentapusKey = Key(r, "PentapusKey");
    s.MantarayKey = Key(r, "MantarayKey");
    s.IcebergKey = Key(r, "IcebergKey");
    s.WarningKey = Key(r, "WarningKey");
    s.FishKey = Key(r, "FishKey");
    s.BirdKey = Key(r, "BirdKey");
    VectorRange(r, "FishSpawnPositionMin", "FishSpawnPositionMax", kPlace, s.FishSpawnPositionMin,
                s.FishSpawnPositionMax);
    s.FishSpacing = r.Float("FishSpacing", 0.0f, kPlace);
    s.BirdSpawnPosition = r.Vector3("BirdSpawnPosition", -kPlace, kPlace);
    std::tie(s.MinBirdHeight, s.MaxBirdHeight) =
        r.FloatRange("MinBirdHeight", "MaxBirdHeight", -kPlace, kPlace);
    std::tie(s.MinBirdClearance, s.MaxBirdClearance) =
        r.FloatRange("MinBirdClearance", "MaxBirdClearance", 0.0f, kPlace);
    // WorldManager::IcebergOnScreen treats these as open ends: with -20 and 20, an iceberg at
    // exactly 20 does not count.
    std::tie(s.IcebergMinX, s.IcebergMaxX) =
        r.FloatRange("IcebergMinX", "IcebergMaxX", -kPlace, kPlace);
    s.BombLaneZ = r.Float("BombLaneZ", -kPlace, kPlace);
    s.IcebergLaneZ = r.Float("IcebergLaneZ", -kPlace, kPlace);
    s.IcebergMaxDepth = r.Float("IcebergMaxDepth", 0.0f, kPlace);
    VectorRange(r, "MantaraySpawnPositionMin", "MantaraySpawnPositionMax", kPlace,
                s.MantaraySpawnPositionMin, s.MantaraySpawnPositionMax);
    s.BombWarnings = r.Int("BombWarnings", 0, 1000);
    s.StingrayWarnings = r.Int("StingrayWarnings", 0, 1000);
    s.PentapusWarnings = r.Int("PentapusWarnings", 0, 1000);
    s.IcebergWarnings = r.Int("IcebergWarnings", 0, 1000);
}

std::vector<WorldItemConfig> LoadWorldItemConfigs(const std::filesystem::path& folder) {
    return engine::DataFile::Read(folder, "WorldItemConfig", [](engine::DataFile& file) {
        std::vector<WorldItemConfig> items;
        for (const RecordReader& r : file.Records()) items.push_back(ReadWorldItem(r));
        return items;
    });
}

}  // namespace game
