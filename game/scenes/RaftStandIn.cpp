/*
 * Samples the sea surface at two points each frame; their height difference changes the world's
 * velocity and tilts the model, while their mean sets its height.
 */
#include "game/scenes/RaftStandIn.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/ocean/WaveManager.h"
#include "game/world/WorldManager.h"

namespace game {

void RaftStandIn::OnFirstFrame() {
    if (WorldManager* world = WorldManager::Instance)
        world->SetVelocity(world->Config.InitialVelocity());
}

void RaftStandIn::OnUpdate() {
    WaveManager* waves = WaveManager::Instance;
    WorldManager* world = WorldManager::Instance;
    if (!waves || !world) return;
    const float dt = engine::Time::DeltaTime();
    const float left = waves->GetWaveOffsetAtAbsolutePosition({-0.5f * Width, 0.0f, 0.0f}).y;
    const float right = waves->GetWaveOffsetAtAbsolutePosition({0.5f * Width, 0.0f, 0.0f}).y;
    // Width must not be zero. Heights of 0.2 left and 0.5 right over 3 give 0.1, which costs 0.9
    // of speed per second at the default acceleration.
    const float slope = (right - left) / Width;
    // Climbing a slope costs speed, running down one gains it; without slopes it settles at cruise.
    world->ModifyVelocity(-slope * SlopeAcceleration * dt +
                          (CruiseVelocity - world->CharacterVelocity()) * CruiseRecovery * dt);
    // At 1/60 s this closes a fifth of the gap; the cap stops a long frame from overshooting.
    _height += (0.5f * (left + right) - _height) * std::min(1.0f, dt * 12.0f);
    transform().SetLocalPosition({0.0f, _height, 0.0f});
    transform().SetLocalEulerAngles({0.0f, 0.0f, std::atan(slope) * 57.29578f});
}

}  // namespace game
