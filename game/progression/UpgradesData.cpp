#include "game/progression/UpgradesData.h"

#include "engine/data/DataFile.h"

namespace game {

UpgradesSettings LoadUpgradesSettings(const std::filesystem::path& folder) {
    return engine::DataFile::Read(folder, "UpgradesManager", [](engine::DataFile& f) {
        const engine::RecordReader r = f.Record();
        UpgradesSettings s;
        // A threshold of 0 would hold the mastery from the first launch and never announce it.
        s.MasterGliderBirdsCollected = r.Int("MasterGliderBirdsCollected", 1, 1000000);
        s.MasterDiverFishCollected = r.Int("MasterDiverFishCollected", 1, 1000000);
        return s;
    });
}

}  // namespace game
