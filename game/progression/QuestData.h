// The quest manager's designer values and the levels' quests, read from data/QuestManager.json and
// data/QuestAsset.json.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/progression/QuestAsset.h"

namespace game {

struct QuestSettings {
    std::vector<QuestAsset> LevelQuests;
    QuestAsset EmptyQuests;
    std::vector<std::string> Vowels{"a", "e", "i", "o", "u"};
    bool Log = false;
    bool ResetLevel = false;
};

// Throws engine::DataError naming the file and the field on a missing file, a missing, unknown or
// mistyped field, an unknown quest type, a level listed twice or one with more than three quests.
QuestSettings LoadQuestSettings(const std::filesystem::path& folder);

}  // namespace game
