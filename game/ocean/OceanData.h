// Reading the ocean's designer records: the sea's grid, the wave spawner and its wave shapes, the
// waterfall.
#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Vector3.h"
#include "game/ocean/OceanLook.h"
#include "game/ocean/OceanMeshConfig.h"
#include "game/ocean/WaterfallMeshConfig.h"
#include "game/ocean/WaveConfig.h"

namespace game {

// The waterfall template: its pool key, the water's colour and the cliff it falls from.
struct WaterfallScenery {
    std::string Key = "Waterfall";
    engine::Color WaterColor{0.6f, 0.85f, 0.95f, 1.0f};
    float Opacity = 0.9f;
    engine::Color CliffColor{0.4f, 0.4f, 0.4f, 1.0f};
    // The grass along the cliff's top.
    engine::Color TopColor{0.3f, 0.5f, 0.3f, 1.0f};
    // The cliff's box; the water's flat stretch runs along its top.
    engine::Vector3 CliffSize{10.0f, 20.0f, 8.0f};
};

struct OceanData {
    OceanMeshConfig Ocean;
    WaveManagerConfig Waves;
    WaterfallMeshConfig Waterfall;
    OceanLook Look;
    WaterfallScenery Scenery;
    // Local position of the ocean object in the shared frame.
    engine::Vector3 Position{};
};

// Each reads data/<Kind>.json from the folder and throws engine::DataError with one line naming the
// file, the record and the field on a missing file, a missing or mistyped field or a value out of
// range.
OceanMeshConfig LoadOceanMeshConfig(const std::filesystem::path& folder);
WaterfallMeshConfig LoadWaterfallMeshConfig(const std::filesystem::path& folder);
// WaveManager.json (the manager's fields) and WaveConfig.json (one record per wave type); every
// type the spawner can choose must have a record.
WaveManagerConfig LoadWaveManagerConfig(const std::filesystem::path& folder);
OceanLook LoadOceanLook(const std::filesystem::path& folder);
engine::Vector3 LoadOceanPosition(const std::filesystem::path& folder);
WaterfallScenery LoadWaterfallScenery(const std::filesystem::path& folder);
OceanData LoadOceanData(const std::filesystem::path& folder);

// Throws when the level's profile factor can push a wave's profile out of (0, 1), where one side of
// the crest would have no width.
void CheckWaveProfiles(const WaveManagerConfig& waves, float waveProfileFactor);

}  // namespace game
