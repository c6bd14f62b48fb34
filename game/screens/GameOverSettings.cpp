/*
 * Turns the GameOverOverlay data record into a settings struct, checking each number against its
 * allowed range.
 */
#include "game/screens/GameOverSettings.h"

#include "engine/data/DataFile.h"

namespace game {

GameOverSettings LoadGameOverSettings(const std::filesystem::path& folder) {
    return engine::DataFile::Read(folder, "GameOverOverlay", [](engine::DataFile& f) {
        const engine::RecordReader r = f.Record();
        GameOverSettings s;
        s.FadeDuration = r.Float("FadeDuration", 0.0f, 10.0f);
        s.LevelUpDuration = r.Float("LevelUpDuration", 0.0f, 10.0f);
        s.FadeAlpha = r.Float("FadeAlpha", 0.0f, 1.0f);
        s.QuestScale = r.Float("QuestScale", 1.0f, 5.0f);
        // The lower limit keeps the fade clips, whose key times are multiples of this value, from
        // shrinking to zero length.
        s.ShowDuration = r.Float("ShowDuration", 0.05f, 5.0f);
        return s;
    });
}

}  // namespace game
