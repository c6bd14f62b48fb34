// The analytics manager's designer values, read from data/AnalyticsManager.json.
#pragma once

#include <filesystem>

namespace game {

struct AnalyticsSettings {
    // Off: the manager does not listen, so no run or game-over event is sent.
    bool EnableAnalytics = true;
    // Also write each event and its values to the log.
    bool DebugEvents = false;
};

// Throws engine::DataError naming the file and the field on a missing file or a missing, unknown
// or mistyped field.
AnalyticsSettings LoadAnalyticsSettings(const std::filesystem::path& folder);

}  // namespace game
