// The designer values of the mountains of both rows and of the icebergs (data/Scenery.json).
#pragma once

#include <filesystem>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "game/creatures/CreatureData.h"

namespace game {

struct MountainRecord {
    engine::Vector3 MinScale{1.0f, 1.0f, 1.0f};
    engine::Vector3 MaxScale{1.0f, 1.0f, 1.0f};
    // The model shapes this row draws from (see SceneryModels::Mountain).
    std::vector<int> Shapes;
    // How far the row's colours fade towards HazeColor (0: none, 1: all haze).
    float Haze = 0.0f;
    engine::Color HazeColor{};
    // Copies parked at scene start. Each one draws its size and heading from the shared random
    // source as it is taken, and the rows' first fill makes copies before the first frame anyway.
    int Prewarm = 0;
};

struct IcebergRecord {
    engine::Vector3 SinkVelocity{};
    // The collider against the unit-sized model (the spawner scales both).
    engine::Vector3 ColliderSize{1.0f, 1.0f, 1.0f};
    CollidableRecord Judging;
    int Prewarm = 0;
};

struct SceneryData {
    MountainRecord Mountain;
    MountainRecord BackMountain;
    IcebergRecord Iceberg;
};

// Reads data/Scenery.json from `folder`; throws engine::DataError with one line naming the record
// and field on a missing, unknown or mistyped field or a value out of range.
SceneryData LoadSceneryData(const std::filesystem::path& folder);

}  // namespace game
