#include "game/weather/SeaRider.h"

#include <cmath>
#include <numbers>

#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/ocean/WaveManager.h"

namespace game {

namespace {
// Half the distance over which the slope under an item is measured.
constexpr float kSlopeReach = 0.6f;
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
}  // namespace

void SeaRider::Activate() {
    BaseComponent::Activate();
    _placed = false;
}

void SeaRider::OnUpdate() {
    WaveManager* waves = WaveManager::Instance;
    if (!waves) return;
    engine::Transform& t = transform();
    engine::Vector3 p = t.Position();
    if (!_placed) {
        // The spawner sets the yaw after taking the item from its pool.
        _yaw = t.LocalEulerAngles().y;
        _phase = std::fmod(std::fabs(p.x * 1.7f + p.z * 0.9f), 6.2832f);
        _placed = true;
    }
    const float here = waves->GetWaveOffsetAtAbsolutePosition({p.x, 0.0f, p.z}).y;
    const float ahead = waves->GetWaveOffsetAtAbsolutePosition({p.x + kSlopeReach, 0.0f, p.z}).y;
    const float behind = waves->GetWaveOffsetAtAbsolutePosition({p.x - kSlopeReach, 0.0f, p.z}).y;
    const float slope = std::atan2(ahead - behind, 2.0f * kSlopeReach) * kDegrees;
    const float s = static_cast<float>(engine::Time::GameTime()) * SwaySpeed + _phase;
    t.SetPosition({p.x, here + Offset, p.z});
    t.SetLocalEulerAngles({std::sin(s) * SwayAngle, _yaw, slope + std::sin(s * 0.77f) * SwayAngle});
}

}  // namespace game
