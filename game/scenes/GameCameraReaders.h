// The chase camera's readers in the game scene: the milestone in frame from the milestones; there
// are no icebergs on the course yet.
#pragma once

#include "engine/core/Component.h"
#include "game/camera/IChaseCameraReaders.h"

namespace game {

class MilestoneManager;

class GameCameraReaders : public engine::Component, public IChaseCameraReaders {
public:
    const MilestoneManager* Milestones = nullptr;

    bool IcebergOnScreen() const override { return false; }
    const engine::Transform* GetIceberg() const override { return nullptr; }
    bool InFrameCurrentMilestone() const override;
};

}  // namespace game
