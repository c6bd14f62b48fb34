/*
 * Moves the eagle in three routines that the schedule starts: DoSpawn brings it to the wait
 * position, DoAttack runs approach, swoop and climb, and DoExit flies it out from wherever it is.
 * They share State, which each routine sets on starting and again on finishing, so that the
 * schedule can follow them. The animator is off after creation, on from the spawn, and off again
 * once an attack or an exit ends.
 */
#include "game/hazards/Eagle.h"

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/framework/LocalDataHelper.h"
#include "game/hazards/StalkerSteps.h"

namespace game {

using engine::Vector3;

void Eagle::OnCreate() {
    KeyedPoolable::OnCreate();
    transform().SetLocalPosition(SpawnPosition);
    StalkerSteps::SetAnimatorEnabled(Animator, false);
}

// Holds for an attack begun at WaitPosition. The height offset is left out here just as DoAttack
// leaves it out of the swoop's duration, so a raised swoop covers its longer or shorter way in the
// same time.
float Eagle::EstimateTimeToAttack() const {
    return StalkerSteps::Duration(WaitPosition, AttackStartPosition, StartAttackVelocity) +
           StalkerSteps::Duration(AttackStartPosition, AttackEndPosition, AttackVelocity);
}

engine::Routine Eagle::DoSpawn() {
    // DoAttack ends without dropping the marker, so one from an earlier run can still be held
    // here; it has to go before Warning is overwritten and the pointer to it is lost.
    StalkerSteps::RemoveWarning(Warning);
    Warning =
        StalkerSteps::Warn(WarningMarkers, transform(), WarningOffset, Warnings,
                           &LocalDataHelper::EagleWarnings, &LocalDataHelper::SetEagleWarnings);
    StalkerSteps::SetAnimatorEnabled(Animator, true);
    State = Enums::AttackState::Entering;
    transform().SetLocalPosition(SpawnPosition);
    transform().SetLocalEulerAngles(SpawnRotation);

    co_await StalkerSteps::SwimTo(transform(), SpawnPosition, WaitPosition, SwimVelocity);
    State = Enums::AttackState::Entered;
}

engine::Routine Eagle::DoAttack(Vector3 heightOffset) {
    State = Enums::AttackState::Attacking;
    Vector3 start = transform().LocalPosition();
    Vector3 startRotation = transform().LocalEulerAngles();

    float duration = StalkerSteps::Duration(start, AttackStartPosition, StartAttackVelocity);
    float elapsed = 0.0f;
    while (elapsed < duration) {
        // Time is added before the move, so the last pass runs with t at or past 1: a 1 s approach
        // in 0.4 s frames gives 0.4, 0.8 and 1.2. A duration of zero skips the loop and with it
        // the division.
        elapsed += engine::Time::DeltaTime();
        const float t = elapsed / duration;
        transform().SetLocalPosition(StalkerSteps::Approach(start, AttackStartPosition, t));
        transform().SetLocalEulerAngles(Vector3::Lerp(startRotation, AttackRotation, t));
        co_await engine::Yield::NextFrame();
    }

    StalkerSteps::StartJudging(Collidable);
    if (Animator) Animator->SetBool(AttackingParameter, true);
    StalkerSteps::Play(AttackSound, transform().LocalPosition(), AudioGroup);
    // The swoop starts from the pose actually reached, so it does not jump when the approach was
    // skipped.
    start = transform().LocalPosition();
    startRotation = transform().LocalEulerAngles();
    const Vector3 end = AttackEndPosition + heightOffset;
    // The climb-out takes as long as the swoop, so both use this duration.
    duration = StalkerSteps::Duration(start, AttackEndPosition, AttackVelocity);
    elapsed = 0.0f;
    while (elapsed < duration) {
        elapsed += engine::Time::DeltaTime();
        transform().SetLocalPosition(Vector3::Lerp(start, end, elapsed / duration));
        // The turn runs on its own clock: in a 1.4 s swoop its fraction reaches 1 at 0.7 s, half
        // way along the path.
        transform().SetLocalEulerAngles(
            Vector3::Lerp(startRotation, AttackEndRotation, elapsed / SwoopTurnDuration));
        co_await engine::Yield::NextFrame();
    }

    if (Animator) Animator->SetBool(AttackingParameter, false);
    elapsed = 0.0f;
    while (elapsed < duration) {
        elapsed += engine::Time::DeltaTime();
        transform().SetLocalPosition(Vector3::Lerp(end, AttackExitPosition, elapsed / duration));
        co_await engine::Yield::NextFrame();
    }

    StalkerSteps::SetAnimatorEnabled(Animator, false);
    StalkerSteps::StopJudging(Collidable);
    State = Enums::AttackState::Exited;
}

engine::Routine Eagle::DoExit() {
    State = Enums::AttackState::Exiting;
    co_await StalkerSteps::SwimTo(transform(), transform().LocalPosition(), ExitPosition,
                                  SwimVelocity);
    State = Enums::AttackState::Exited;
    StalkerSteps::SetAnimatorEnabled(Animator, false);
    StalkerSteps::RemoveWarning(Warning);
}

}  // namespace game
