// One quest: a level's definition of a goal, and the payload of the quest events.
#pragma once

#include "game/framework/QuestType.h"

namespace game {

struct Quest {
    QuestType Type = QuestType::SailDistance;
    float Amount = 0.0f;
    bool SingleRun = false;
    bool Chained = false;

    bool operator==(const Quest&) const = default;
};

}  // namespace game
