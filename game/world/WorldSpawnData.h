// Reading the spawning fields of the run controller (data/WorldManager.json) and the decorative
// item records (data/WorldItemConfig.json).
#pragma once

#include <filesystem>
#include <vector>

#include "game/world/WorldItemConfig.h"
#include "game/world/WorldSpawnSettings.h"

namespace engine {
class RecordReader;
}

namespace game {

// Reads the spawning fields of the controller's record (every field but the decorative items);
// throws engine::DataError naming the field on a missing, mistyped or out-of-range value.
void ReadWorldSpawnSettings(const engine::RecordReader& record, WorldSpawnSettings& settings);
// Reads data/WorldItemConfig.json, a list of records, from `folder`.
std::vector<WorldItemConfig> LoadWorldItemConfigs(const std::filesystem::path& folder);

}  // namespace game
