// The designer-set spawning fields of the run controller: pool keys, where each kind is placed,
// the mountain rows, the decorative items and how many first-encounter warnings a player sees.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Vector3.h"
#include "game/world/WorldItemConfig.h"

namespace game {

struct WorldSpawnSettings {
    // The right end of each visible mountain row, where a new mountain starts.
    engine::Vector3 MountainSpawnPosition{};
    engine::Vector3 BackMountainSpawnPosition{};
    // Share of the world velocity each row moves at.
    float MountainWorldVelocityFactor = 1.0f;
    float BackMountainWorldVelocityFactor = 1.0f;
    float MountainMinSpacing = 0.0f;
    // Length of each row filled before the first frame, left of its spawn position.
    float MountainStartRange = 0.0f;

    std::string MountainKey = "Mountain";
    std::string BackMountainKey = "BackMountain";
    std::string BombKey = "Bomb";
    std::string PentapusKey = "Pentapus";
    std::string MantarayKey = "Mantaray";
    std::string IcebergKey = "Iceberg";
    std::string WarningKey = "Warning";
    std::string FishKey = "Fish";
    std::string BirdKey = "Bird";

    // The box each fish of a school is placed in, and the extra x between consecutive fish.
    engine::Vector3 FishSpawnPositionMin{};
    engine::Vector3 FishSpawnPositionMax{};
    float FishSpacing = 0.0f;

    engine::Vector3 BirdSpawnPosition{};
    float MinBirdHeight = 0.0f;
    float MaxBirdHeight = 0.0f;
    float MinBirdClearance = 0.0f;
    float MaxBirdClearance = 0.0f;

    // The local z bombs ride at (the raft's lane) and the z icebergs stand at.
    float BombLaneZ = 0.0f;
    float IcebergLaneZ = 0.0f;

    // An iceberg counts as on screen between these x.
    float IcebergMinX = 0.0f;
    float IcebergMaxX = 0.0f;
    // How far an iceberg may sink below the surface.
    float IcebergMaxDepth = 0.0f;

    engine::Vector3 MantaraySpawnPositionMin{};
    engine::Vector3 MantaraySpawnPositionMax{};

    std::vector<WorldItemConfig> WorldSpawnConfigs;

    // How many warned hazards of each kind a player sees in all their runs.
    int BombWarnings = 0;
    int StingrayWarnings = 0;
    int PentapusWarnings = 0;
    int IcebergWarnings = 0;
};

}  // namespace game
