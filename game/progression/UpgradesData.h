// The mastery thresholds, read from data/UpgradesManager.json.
#pragma once

#include <filesystem>

namespace game {

struct UpgradesSettings {
    // Lifetime birds for glide mastery and fish for dive mastery.
    int MasterGliderBirdsCollected = 0;
    int MasterDiverFishCollected = 0;
};

// Throws engine::DataError naming the file and the field on a missing file, a missing, unknown or
// mistyped field or a count below 1.
UpgradesSettings LoadUpgradesSettings(const std::filesystem::path& folder);

}  // namespace game
