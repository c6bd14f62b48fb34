/*
 * Moves the shark through its appearance with three routines that change the transform frame by
 * frame and report their progress through State. DoSpawn brings it to the waiting place, DoAttack
 * runs it to the start of the leap and then across, and DoSubmerge takes it down from wherever it
 * is. The animator is switched on by DoSpawn and off again when an attack or a submerge ends. The
 * splashes and sounds come from animation events, not from the routines.
 */
#include "game/hazards/Shark.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/framework/LocalDataHelper.h"
#include "game/hazards/StalkerSteps.h"
#include "game/player/IFloatableParticles.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

void Shark::OnCreate() {
    KeyedPoolable::OnCreate();
    transform().SetLocalPosition(SpawnPosition);
    StalkerSteps::SetAnimatorEnabled(Animator, false);
}

float Shark::EstimateTimeToZPosition(float zPosition) const {
    Vector3 from = transform().LocalPosition();
    from.y = AttackEndPosition.y;
    const float approach = (AttackStartPosition - from).Magnitude() / StartAttackVelocity;
    const float leap =
        StalkerSteps::Duration(AttackStartPosition, AttackEndPosition, AttackVelocity);
    // The leap's share is the part of its z distance covered by then. With an approach of 2 s and
    // a leap of 2 s from z 10 to z -10, z 0 gives 2 + (0 - 10) * 2 / -20 = 3 s. The ends must
    // differ in z, which LoadStalkerData checks.
    return approach + (zPosition - AttackStartPosition.z) * leap /
                          (AttackEndPosition.z - AttackStartPosition.z);
}

engine::Routine Shark::DoSpawn() {
    // The old marker goes first, since the next assignment overwrites the pointer to it.
    StalkerSteps::RemoveWarning(Warning);
    Warning =
        StalkerSteps::Warn(WarningMarkers, transform(), WarningOffset, Warnings,
                           &LocalDataHelper::SharkWarnings, &LocalDataHelper::SetSharkWarnings);
    StalkerSteps::SetAnimatorEnabled(Animator, true);
    State = Enums::AttackState::Entering;
    transform().SetLocalPosition(SpawnPosition);
    transform().SetLocalEulerAngles(SpawnRotation);

    co_await StalkerSteps::SwimTo(transform(), SpawnPosition, WaitPosition, SwimVelocity);
    State = Enums::AttackState::Entered;
}

engine::Routine Shark::DoAttack() {
    State = Enums::AttackState::Attacking;
    // Read from the transform, not from WaitPosition, so the run starts where the shark is and
    // does not jump.
    Vector3 start = transform().LocalPosition();
    Vector3 startRotation = transform().LocalEulerAngles();

    float duration = StalkerSteps::Duration(start, AttackStartPosition, StartAttackVelocity);
    float elapsed = 0.0f;
    while (elapsed < duration) {
        // Time is added before the pose is set, so the last step lands at or past the end of the
        // path. A duration of zero skips the loop and leaves the pose as it was.
        elapsed += engine::Time::DeltaTime();
        const float t = elapsed / duration;
        transform().SetLocalPosition(StalkerSteps::Approach(start, AttackStartPosition, t));
        transform().SetLocalEulerAngles(Vector3::Lerp(startRotation, AttackRotation, t));
        co_await engine::Yield::NextFrame();
    }

    // Judging is open for the leap alone; the run up to it does not count.
    StalkerSteps::StartJudging(Collidable);
    if (Animator) Animator->SetTrigger(AttackParameter);
    start = transform().LocalPosition();
    startRotation = transform().LocalEulerAngles();
    duration = StalkerSteps::Duration(start, AttackEndPosition, AttackVelocity);
    elapsed = 0.0f;
    while (elapsed < duration) {
        elapsed += engine::Time::DeltaTime();
        transform().SetLocalPosition(Vector3::Lerp(start, AttackEndPosition, elapsed / duration));
        // In a leap longer than LeapTurnDuration this fraction passes 1, and the end pose holds
        // only because Lerp stops there.
        transform().SetLocalEulerAngles(
            Vector3::Lerp(startRotation, AttackEndRotation, elapsed / LeapTurnDuration));
        co_await engine::Yield::NextFrame();
    }

    StalkerSteps::StopJudging(Collidable);
    StalkerSteps::SetAnimatorEnabled(Animator, false);
    State = Enums::AttackState::Exited;
    StalkerSteps::RemoveWarning(Warning);
}

engine::Routine Shark::DoSubmerge() {
    State = Enums::AttackState::Exiting;
    co_await StalkerSteps::SwimTo(transform(), transform().LocalPosition(), SubmergePosition,
                                  SwimVelocity);
    State = Enums::AttackState::Exited;
    StalkerSteps::SetAnimatorEnabled(Animator, false);
}

void Shark::OnExitWater() {
    if (Particles)
        Particles->SpawnSplashParticles(transform().Position() + SplashParticleOffset, 0.0f,
                                        ExitSplashParticles);
    StalkerSteps::Play(GrowlSound, transform().LocalPosition(), AudioGroup);
}

void Shark::OnEnterWater() {
    Vector3 p = transform().Position();
    // Puts the effects at the still water's height, whatever height the shark has; the offsets are
    // then turned with it.
    p.y = 0.0f;
    const Quaternion rotation = transform().Rotation();
    if (Particles) {
        Particles->SpawnSplashParticles(p + rotation * SplashParticleOffset, 0.0f,
                                        EnterSplashParticles);
        Particles->SpawnRippleParticles(p + rotation * RippleParticleOffset, EnterRippleParticles);
    }
    StalkerSteps::Play(SplashSound, transform().LocalPosition(), AudioGroup);
}

}  // namespace game
