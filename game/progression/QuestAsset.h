// One level's quests, as designers list them (at most three, one per progress slot).
#pragma once

#include <vector>

#include "game/framework/Quest.h"

namespace game {

struct QuestAsset {
    int Level = 0;
    std::vector<Quest> Quests;
};

}  // namespace game
