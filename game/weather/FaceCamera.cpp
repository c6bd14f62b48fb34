/*
 * Sets the world rotation back to identity on every update.
 */
#include "game/weather/FaceCamera.h"

#include "engine/core/Transform.h"

namespace game {

void FaceCamera::OnUpdate() {
    transform().SetRotation(engine::Quaternion::Identity());
}

}  // namespace game
