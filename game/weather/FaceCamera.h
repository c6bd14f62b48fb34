// Keeps its object unrotated in world space whatever its parent does (the weather emitters that
// ride under the camera).
#pragma once

#include "engine/core/Component.h"

namespace game {

class FaceCamera : public engine::Component {
public:
    void OnUpdate() override;
};

}  // namespace game
