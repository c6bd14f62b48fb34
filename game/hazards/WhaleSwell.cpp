/*
 * Samples the sea each fixed step and moves this object's local height towards it at a limited
 * speed.
 */
#include "game/hazards/WhaleSwell.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/hazards/WhaleAnimation.h"
#include "game/ocean/WaveManager.h"

namespace game {

void WhaleSwell::OnFixedStep() {
    WaveManager* waves = WaveManager::Instance;
    engine::Transform* parent = transform().Parent();
    if (!waves || !parent) return;
    const bool striking = Animator && Target && Animator->IsInState(WhaleAnimation::AttackState);
    engine::Vector3 at = striking ? Target->Position() : parent->Position() + HeadOffset;
    at.y = 0.0f;
    // Clamped as a world height, then made local: with the default limits a wave at 5 becomes 4,
    // and a parent at 1 leaves 3.
    const float sea =
        std::clamp(waves->GetWaveOffsetAtAbsolutePosition(at).y, MinHeight, MaxHeight) -
        parent->Position().y;
    engine::Vector3 p = transform().LocalPosition();
    const float step = FollowVelocity * engine::Time::FixedDeltaTime();
    // Within one step it lands exactly on the sea, so it can't overshoot and jitter.
    p.y = std::fabs(sea - p.y) <= step ? sea : p.y + std::copysign(step, sea - p.y);
    transform().SetLocalPosition(p);
}

}  // namespace game
