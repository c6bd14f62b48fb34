// Whether the first runs' lessons are still ahead: only when the scene has the tutorial that gives
// them and the store says they have not been learned. A scene without it counts them as learned.
#pragma once

#include "game/framework/LocalDataHelper.h"

namespace game {

struct TutorialState {
    // Owned by the game context, which resets it with the other shared state.
    static inline bool InScene = true;

    static bool WaveLessonsLearned() { return !InScene || LocalDataHelper::WaveTutorialComplete(); }
    static bool DiveLessonsLearned() { return !InScene || LocalDataHelper::DiveTutorialComplete(); }
};

}  // namespace game
