/*
 * Reads the reward label's record, checking each number against its range; the struct's defaults
 * do not replace fields missing from the data.
 */
#include "game/ui/RewardTextSettings.h"

#include "engine/data/DataFile.h"

namespace game {

RewardTextSettings LoadRewardTextSettings(const std::filesystem::path& folder) {
    return engine::DataFile::Read(folder, "RewardText", [](engine::DataFile& file) {
        engine::RecordReader r = file.Record();
        RewardTextSettings s;
        s.Key = r.String("Key");
        // Prototype and pool are both looked up by this key, so an empty one is refused at load.
        if (s.Key.empty()) r.Fail("Key", "must not be empty");
        s.Prewarm = r.Int("Prewarm", 0, 64);
        s.OffsetPosition = r.Vector3("OffsetPosition", -100.0f, 100.0f);
        // The fade divides by it.
        s.Duration = r.Float("Duration", 0.01f, 60.0f);
        s.CharacterSize = r.Float("CharacterSize", 0.01f, 100.0f);
        s.FontSize = r.Int("FontSize", 8, 256);
        s.Color = r.Color("Color");
        return s;
    });
}

}  // namespace game
