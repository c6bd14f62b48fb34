// The steps the shark and the eagle share: the eased approach, the judging switch, the first-
// encounter warning marker and the one-shot sounds.
#pragma once

#include "engine/core/Vector3.h"
#include "engine/routine/Routine.h"

namespace engine {
class Animator;
class AudioClip;
class AudioMixerGroup;
class Transform;
}  // namespace engine

namespace game {

class Collidable;
class IWarningMarkers;
class KeyedPoolable;

namespace StalkerSteps {

// Eased out along x, straight in y and z; t is clamped.
engine::Vector3 Approach(const engine::Vector3& from, const engine::Vector3& to, float t);
// Seconds to cover the way between two points at a speed.
float Duration(const engine::Vector3& from, const engine::Vector3& to, float velocity);
// Moves the target in a straight line from one local position to another at a speed, one step a
// fixed physics step.
engine::Routine SwimTo(engine::Transform& target, engine::Vector3 from, engine::Vector3 to,
                       float velocity);

// A fresh pass with close-call and avoided judging on, or judging off.
void StartJudging(Collidable* collidable);
void StopJudging(Collidable* collidable);

void SetAnimatorEnabled(engine::Animator* animator, bool enabled);

// Deactivates the marker, if any, and forgets it.
void RemoveWarning(KeyedPoolable*& warning);
// While the stored count is below the cap: counts one more (flushed at once) and attaches a marker
// above the target. Nothing at all without a source of markers.
KeyedPoolable* Warn(IWarningMarkers* markers, engine::Transform& target, float offset, int cap,
                    int (*stored)(), void (*store)(int));

// Through the shared sound maker with the default options, at a local position.
void Play(const engine::AudioClip* clip, const engine::Vector3& position,
          const engine::AudioMixerGroup* group);

}  // namespace StalkerSteps
}  // namespace game
