// The ad network's application keys of the phone platforms, read from data/AdManager.json.
#pragma once

#include <filesystem>
#include <string>

namespace game {

struct AdSettings {
    // Issued by the ad network; 8 hexadecimal digits each.
    std::string iOSAppKey;
    std::string AndroidAppKey;
};

// Throws engine::DataError naming the file and the field on a missing file or a missing, unknown
// or malformed field.
AdSettings LoadAdSettings(const std::filesystem::path& folder);

}  // namespace game
