// The game-over screen's designer values, read from data/GameOverOverlay.json.
#pragma once

#include <filesystem>

namespace game {

struct GameOverSettings {
    // Length of each quest and level animation step, and the wait between the quest cross-fade
    // and the new quests.
    float FadeDuration = 0.35f;
    float LevelUpDuration = 0.6f;
    // Alpha of an unfinished quest and of an unearned star.
    float FadeAlpha = 0.35f;
    // Enlargement of a tick and a star at the peak of their animation.
    float QuestScale = 1.6f;
    // Seconds the screen takes to fade in or out, and its quest panel after it.
    float ShowDuration = 0.4f;
};

// Throws engine::DataError naming the file and the field on a missing file or a missing, unknown,
// mistyped or out-of-range field.
GameOverSettings LoadGameOverSettings(const std::filesystem::path& folder);

}  // namespace game
