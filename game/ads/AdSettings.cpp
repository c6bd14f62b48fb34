/*
 * Turns the AdManager record into an AdSettings, checking each key's form while reading it.
 */
#include "game/ads/AdSettings.h"

#include "engine/data/DataFile.h"
#include "engine/services/AdNetwork.h"

namespace game {

AdSettings LoadAdSettings(const std::filesystem::path& folder) {
    return engine::DataFile::Read(folder, "AdManager", [](engine::DataFile& f) {
        const engine::RecordReader r = f.Record();
        // Both keys are checked on every platform, so a malformed phone key stops the load on a
        // desktop too.
        auto key = [&](const char* name) {
            std::string k = r.String(name);
            if (!engine::AdNetwork::IsValidAppKey(k)) r.Fail(name, "not 8 hexadecimal digits");
            return k;
        };
        AdSettings s;
        s.iOSAppKey = key("iOSAppKey");
        s.AndroidAppKey = key("AndroidAppKey");
        return s;
    });
}

}  // namespace game
