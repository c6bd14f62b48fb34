// What a pooled hazard does when the raft runs into it: its animator's attack trigger and its
// attack sound at its own place, through the shared sound maker.
#pragma once

#include "engine/core/Vector3.h"

namespace engine {
class Animator;
class AudioClip;
class AudioMixerGroup;
}  // namespace engine

namespace game {

void PlayAttackReaction(engine::Animator* animator, const char* trigger,
                        const engine::AudioClip* sound, const engine::AudioMixerGroup* group,
                        const engine::Vector3& localPosition);

}  // namespace game
