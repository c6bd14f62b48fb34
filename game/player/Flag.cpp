/*
 * Drives the flag's bodies with a wind that changes at intervals and eases their scale towards the
 * size the player's level calls for. Each fixed step turns the flag against the sail pivot, renews
 * the gust when due, pushes every segment and then moves the scale on a little.
 */
#include "game/player/Flag.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"
#include "game/framework/LocalDataHelper.h"
#include "game/player/Floatable.h"

namespace game {

engine::Vector3 Flag::GetScale() const {
    int levels = LevelCount();
    // Level 5 of 20 gives 0.25, a quarter of the way from MinScale to MaxScale.
    float t = levels > 0 ? static_cast<float>(LocalDataHelper::Level()) / static_cast<float>(levels)
                         : 0.0f;
    return engine::Vector3::Lerp(MinScale, MaxScale, t);
}

void Flag::OnCreate() {
    CurrentScale = MinScale;
    // The steady wind blows from the start; the first gust comes after one interval.
    Force = ConstantForce;
    LastForceChange = static_cast<float>(engine::Time::GameTime());
}

void Flag::OnFixedStep() {
    if (FlagScale && SailPivot) {
        float a = SailPivot->LocalEulerAngles().x;
        FlagScale->transform().SetLocalRotation(engine::Quaternion::Euler(-a, 0.0f, 0.0f));
    }

    float now = static_cast<float>(engine::Time::GameTime());
    if (now - LastForceChange > ForceChangeInterval) {
        LastForceChange = now;
        // Replaces the old gust instead of adding to it. One random number serves all axes, so
        // gusts lie on the line between the two limits.
        Force = ConstantForce +
                engine::Vector3::Lerp(MinRandomForce, MaxRandomForce, engine::Random::Value());
    }

    bool gliding = Character && Character->GravityFactor != 1.0f;
    float k = gliding ? GlideForceBoost : 1.0f;
    for (engine::Rigidbody2D* body : FlagBodies) body->AddForce({Force.x * k, Force.y * k});

    engine::Vector3 target = GetScale();
    float distance = engine::Vector3::Distance(target, CurrentScale);
    // Gaps of 0.1 or less are left as they are, which also keeps the division below away from
    // zero.
    if (distance > 0.1f) {
        // Capped at the remaining distance so the scale cannot overshoot.
        float step = std::min(distance, ScaleSpeed * engine::Time::FixedDeltaTime());
        CurrentScale += (target - CurrentScale) * (step / distance);
        for (engine::Rigidbody2D* body : FlagBodies) body->transform().SetLocalScale(CurrentScale);
    }
}

}  // namespace game
