// Base of the components that adjust a set of cameras together.
#pragma once

#include <vector>

#include "game/framework/BaseComponent.h"

namespace engine {
class Camera;
}

namespace game {

class BaseCameraController : public BaseComponent {
public:
    // Designer-set: the camera whose settings the others follow, and every camera adjusted.
    engine::Camera* PrimaryCamera = nullptr;
    std::vector<engine::Camera*> Cameras;
};

}  // namespace game
