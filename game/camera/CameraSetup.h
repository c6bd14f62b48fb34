// Putting the game's camera components on the main camera object: the chase camera and the
// controller that fits the field of view to the screen.
#pragma once

#include "game/camera/CameraData.h"

namespace engine {
class GameObject;
}

namespace game {

class ChaseCamera;
class IChaseCameraReaders;
class IChaseTarget;
class MainCameraController;

struct GameCameras {
    ChaseCamera* Chase = nullptr;
    MainCameraController* Controller = nullptr;
};

// cameraObject holds the main engine::Camera, set to the portrait field of view (the landscape
// one is 0.5625 times it). The chase camera starts at StartTarget and follows target (the raft);
// readers may be null (no icebergs, no milestones). Both must outlive the object. On the desktop
// the controller sets the window to the first resolution of the list at once.
GameCameras AddGameCameras(engine::GameObject& cameraObject, const CameraData& data,
                           IChaseTarget* target, const IChaseCameraReaders* readers);

}  // namespace game
