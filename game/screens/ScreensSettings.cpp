/*
 * Collects the values of four data files into one record, with a callback for each file and the
 * ranges checked while reading. Fields that hold a web address go through Address, which also
 * checks their form, so a malformed one stops the load instead of surfacing when a player follows
 * it.
 */
#include "game/screens/ScreensSettings.h"

#include "engine/data/DataFile.h"
#include "engine/platform/UrlLauncher.h"

namespace game {

namespace {

std::string Address(const engine::RecordReader& r, const char* field) {
    std::string address = r.String(field);
    // Fail throws, so the return is reached only with an address that passed the test.
    if (!engine::UrlLauncher::IsWebAddress(address))
        r.Fail(field, "must be an http or https address");
    return address;
}

}  // namespace

ScreensSettings LoadScreensSettings(const std::filesystem::path& folder) {
    ScreensSettings s;
    engine::DataFile::Read(folder, "BaseButton", [&](engine::DataFile& f) {
        s.ButtonScale = f.Record().Float("Scale", 0.5f, 2.0f);
    });
    engine::DataFile::Read(folder, "OptionsOverlay", [&](engine::DataFile& f) {
        const engine::RecordReader r = f.Record();
        // The lower bound rules out a fade of zero length.
        s.OptionsShowDuration = r.Float("ShowDuration", 0.05f, 5.0f);
        s.PrivacyPolicyAddress = Address(r, "PrivacyPolicyAddress");
    });
    engine::DataFile::Read(folder, "PromptOverlay", [&](engine::DataFile& f) {
        s.PromptShowDuration = f.Record().Float("ShowDuration", 0.05f, 5.0f);
    });
    engine::DataFile::Read(folder, "ReviewOverlay", [&](engine::DataFile& f) {
        s.StoreRatingAddress = Address(f.Record(), "StoreRatingAddress");
    });
    return s;
}

}  // namespace game
