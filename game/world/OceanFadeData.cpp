/*
 * Reads the three ocean fade values from one record, holding each to its own range and then the
 * two opacity limits to each other.
 */
#include "game/world/OceanFadeData.h"

#include "engine/data/DataFile.h"

namespace game {

OceanFadeData LoadOceanFadeData(const std::filesystem::path& folder) {
    return engine::DataFile::Read(folder, "OceanFade", [](engine::DataFile& f) {
        engine::RecordReader r = f.Record();
        OceanFadeData d;
        // A height rather than a positive depth, so values below zero are valid.
        d.TransparentOceanDepth = r.Float("TransparentOceanDepth", -1000.0f, 1000.0f);
        d.MinOceanOpacity = r.Float("MinOceanOpacity", 0.0f, 1.0f);
        d.MaxOceanOpacity = r.Float("MaxOceanOpacity", 0.0f, 1.0f);
        // The fade clamps between the two.
        if (d.MaxOceanOpacity < d.MinOceanOpacity)
            r.Fail("MaxOceanOpacity", "must not be below MinOceanOpacity");
        return d;
    });
}

}  // namespace game
