/*
 * Reads the "Scenery" data file into one SceneryData, with both mountain rows going through the
 * same reader. Numeric fields are read with their bounds beside the name, and ReadMountain adds
 * the checks a single bound cannot express.
 */
#include "game/scenery/SceneryData.h"

#include "engine/data/DataFile.h"
#include "game/models/SceneryModels.h"

namespace game {

namespace {

MountainRecord ReadMountain(const engine::RecordReader& r) {
    MountainRecord m;
    m.MinScale = r.Vector3("MinScale", 0.01f, 1000.0f);
    m.MaxScale = r.Vector3("MaxScale", 0.01f, 1000.0f);
    // Mountain::Activate draws each axis between these two values. Equal ones pass and fix the
    // size: 2 and 2 give a scale of 2 every time.
    if (m.MaxScale.x < m.MinScale.x || m.MaxScale.y < m.MinScale.y || m.MaxScale.z < m.MinScale.z)
        r.Fail("MaxScale", "must not be below MinScale on any axis");
    m.Shapes = r.IntArray("Shapes", 0, SceneryModels::MountainShapes - 1);
    // The prototype starts its renderer on the first shape, so one must exist.
    if (m.Shapes.empty()) r.Fail("Shapes", "needs at least one shape");
    m.Haze = r.Float("Haze", 0.0f, 1.0f);
    m.HazeColor = r.Color("HazeColor");
    m.Prewarm = r.Int("Prewarm", 0, 64);
    return m;
}

}  // namespace

SceneryData LoadSceneryData(const std::filesystem::path& folder) {
    return engine::DataFile::Read(folder, "Scenery", [](engine::DataFile& f) {
        engine::RecordReader root = f.Record();
        SceneryData d;
        d.Mountain = ReadMountain(root.Object("Mountain"));
        d.BackMountain = ReadMountain(root.Object("BackMountain"));
        engine::RecordReader ice = root.Object("Iceberg");
        // Negative components are allowed because sinking moves down the y axis.
        d.Iceberg.SinkVelocity = ice.Vector3("SinkVelocity", -100.0f, 100.0f);
        d.Iceberg.ColliderSize = ice.Vector3("ColliderSize", 0.01f, 1.0f);
        d.Iceberg.Judging = ReadCollidableRecord(ice.Object("Collidable"));
        d.Iceberg.Prewarm = ice.Int("Prewarm", 0, 16);
        return d;
    });
}

}  // namespace game
