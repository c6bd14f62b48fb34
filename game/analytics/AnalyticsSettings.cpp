/*
 * Fills AnalyticsSettings from its record. Both flags are read from the data, so the struct's
 * defaults do not stand in for a missing field.
 */
#include "game/analytics/AnalyticsSettings.h"

#include "engine/data/DataFile.h"

namespace game {

AnalyticsSettings LoadAnalyticsSettings(const std::filesystem::path& folder) {
    return engine::DataFile::Read(folder, "AnalyticsManager", [](engine::DataFile& f) {
        const engine::RecordReader r = f.Record();
        AnalyticsSettings s;
        s.EnableAnalytics = r.Bool("EnableAnalytics");
        s.DebugEvents = r.Bool("DebugEvents");
        return s;
    });
}

}  // namespace game
