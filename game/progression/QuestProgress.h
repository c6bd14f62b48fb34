// How far the player is on one quest slot: now (this run or this chain) and at best (stored).
#pragma once

#include "game/framework/QuestType.h"

namespace game {

struct QuestProgress {
    QuestType Type = QuestType::SailDistance;
    float Target = 0.0f;
    float Progress = 0.0f;
    float Best = 0.0f;
    // Best rose since the last spawn.
    bool ProgressedOnRun = false;

    float ProgressPercent() const { return Target > 0.0f ? Best / Target * 100.0f : 0.0f; }
};

}  // namespace game
