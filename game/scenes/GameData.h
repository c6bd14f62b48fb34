// The designer records the game scene is built from, read once at start-up.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/ocean/OceanData.h"
#include "game/scenes/SceneLook.h"
#include "game/world/LevelConfig.h"
#include "game/world/WorldConfig.h"

namespace game {

struct TimeSettings {
    float FixedDeltaTime = 1.0f / 60.0f;
    float MaximumDeltaTime = 1.0f / 3.0f;
};

struct WorldSettings {
    float MetersPerPoint = 1.0f;
    float MinTrackRange = -40.0f;
};

struct DevOverlaySettings {
    bool StartVisible = false;
    std::vector<std::pair<std::string, std::string>> Lines;  // language, sample
};

struct GameData {
    std::string Folder;
    TimeSettings Time;
    WorldConfig World;
    WorldSettings WorldManager;
    game::LevelConfig Level;
    OceanData Ocean;
    DevOverlaySettings DevOverlay;
    SceneLook Look;
};

// Reads every record; throws engine::DataError naming the file, record and field on bad data.
GameData LoadGameData(const std::string& folder);

}  // namespace game
