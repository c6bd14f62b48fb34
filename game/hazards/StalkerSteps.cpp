/*
 * Holds the steps as free functions that keep no state: the caller passes in the object to act on
 * and keeps what comes back, such as the marker from Warn that RemoveWarning later takes. Missing
 * optional objects turn a step into a no-op, so callers need not check first. Only SwimTo runs
 * over time, as a routine.
 */
#include "game/hazards/StalkerSteps.h"

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/audio/SoundMaker.h"
#include "game/audio/SoundMakerOptions.h"
#include "game/audio/SoundManager.h"
#include "game/creatures/Collidable.h"
#include "game/framework/CachedPrefs.h"
#include "game/framework/KeyedPoolable.h"
#include "game/framework/MathfExtensions.h"
#include "game/hazards/IWarningMarkers.h"

namespace game::StalkerSteps {

// At the same t, x is eased while y and z are not, so the path bends instead of following the
// straight line.
engine::Vector3 Approach(const engine::Vector3& from, const engine::Vector3& to, float t) {
    return {MathfExtensions::EaseOut(from.x, to.x, t, 2.0f), MathfExtensions::Lerp(from.y, to.y, t),
            MathfExtensions::Lerp(from.z, to.z, t)};
}

// A distance of 10 at velocity 4 gives 2.5. The velocity is a divisor and must be above 0.
float Duration(const engine::Vector3& from, const engine::Vector3& to, float velocity) {
    return (to - from).Magnitude() / velocity;
}

// The end points are taken by value because the routine outlives the call; the target is a
// reference and must outlive the routine. Equal end points give a duration of 0 and no move.
engine::Routine SwimTo(engine::Transform& target, engine::Vector3 from, engine::Vector3 to,
                       float velocity) {
    const float duration = Duration(from, to, velocity);
    float elapsed = 0.0f;
    while (elapsed < duration) {
        // Adding time before moving lets the last pass reach the full duration: with duration 1
        // and steps of 0.4 the fractions are 0.4, 0.8 and 1.2.
        elapsed += engine::Time::FixedDeltaTime();
        target.SetLocalPosition(engine::Vector3::Lerp(from, to, elapsed / duration));
        co_await engine::Yield::NextFixedStep();
    }
}

void StartJudging(Collidable* collidable) {
    if (!collidable) return;
    // Reset comes first so that the two switches below have the last word.
    collidable->Reset();
    collidable->CheckCloseCall = true;
    collidable->FireAvoided = true;
}

void StopJudging(Collidable* collidable) {
    if (!collidable) return;
    collidable->CheckCloseCall = false;
    collidable->FireAvoided = false;
}

void SetAnimatorEnabled(engine::Animator* animator, bool enabled) {
    if (animator) animator->SetEnabled(enabled);
}

// Takes the caller's own pointer by reference and clears it, so a second call does nothing.
void RemoveWarning(KeyedPoolable*& warning) {
    if (!warning) return;
    warning->Deactivate();
    warning = nullptr;
}

KeyedPoolable* Warn(IWarningMarkers* markers, engine::Transform& target, float offset, int cap,
                    int (*stored)(), void (*store)(int)) {
    // Without markers to show, a warning would be counted that nobody saw.
    if (!markers) return nullptr;
    const int seen = stored();
    // With a cap of 3, a stored 2 becomes 3 and shows a marker; a stored 3 shows none.
    if (seen >= cap) return nullptr;
    store(seen + 1);
    CachedPrefs::Flush();
    return markers->AttachWarning(target, offset);
}

void Play(const engine::AudioClip* clip, const engine::Vector3& position,
          const engine::AudioMixerGroup* group) {
    SoundManager* sound = SoundManager::Instance;
    if (!clip || !sound || !sound->SharedSoundMaker) return;
    sound->SharedSoundMaker->Play(clip, position, SoundMakerOptions::Default, group);
}

}  // namespace game::StalkerSteps
