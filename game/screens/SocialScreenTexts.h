// The words of our leaderboard and achievement screens in every interface language
// (data/SocialScreens.json); the column headings come from the game's own texts.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/framework/Enums.h"

namespace game {

struct SocialScreenText {
    Enums::Languages Language = Enums::Languages::English;
    std::string Leaderboards;
    std::string Achievements;
    std::string NoScores;
    std::string NoAchievements;
    std::string Close;
};

struct SocialScreenTexts {
    // One record a language, every language present.
    std::vector<SocialScreenText> Texts;

    // The record of `language` (the first one for a language the file lacks).
    const SocialScreenText& For(Enums::Languages language) const;
};

// Reads data/SocialScreens.json from `folder`; throws engine::DataError with one line naming the
// record and field on a missing, unknown or mistyped field, or a language missing or unknown.
SocialScreenTexts LoadSocialScreenTexts(const std::filesystem::path& folder);

}  // namespace game
