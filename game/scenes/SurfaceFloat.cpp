/*
 * Holds an object at its starting x and z and sets its height from the wave there plus Offset.
 */
#include "game/scenes/SurfaceFloat.h"

#include "engine/core/Transform.h"
#include "game/ocean/WaveManager.h"

namespace game {

void SurfaceFloat::OnFirstFrame() {
    _x = transform().Position().x;
    _z = transform().Position().z;
}

void SurfaceFloat::OnUpdate() {
    // Without a sea the object stays where it is.
    if (!WaveManager::Instance) return;
    float y = WaveManager::Instance->GetWaveOffsetAtAbsolutePosition({_x, 0.0f, _z}).y;
    transform().SetPosition({_x, y + Offset, _z});
}

}  // namespace game
