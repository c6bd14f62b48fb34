/*
 * Turns the milestone manager's pointer into a yes or no, and no without one.
 */
#include "game/scenes/GameCameraReaders.h"

#include "game/milestones/MilestoneManager.h"

namespace game {

bool GameCameraReaders::InFrameCurrentMilestone() const {
    return Milestones && Milestones->InFrameCurrentMilestone() != nullptr;
}

}  // namespace game
