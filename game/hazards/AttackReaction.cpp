/*
 * Fires a hazard's attack trigger and plays its attack sound as two independent steps, so a hazard
 * without an animator is still heard and one without a shared sound maker still moves.
 */
#include "game/hazards/AttackReaction.h"

#include "engine/anim/Animator.h"
#include "game/audio/SoundMaker.h"
#include "game/audio/SoundManager.h"

namespace game {

void PlayAttackReaction(engine::Animator* animator, const char* trigger,
                        const engine::AudioClip* sound, const engine::AudioMixerGroup* group,
                        const engine::Vector3& localPosition) {
    if (animator) animator->SetTrigger(trigger);
    if (SoundManager::Instance && SoundManager::Instance->SharedSoundMaker)
        SoundManager::Instance->SharedSoundMaker->Play(sound, localPosition,
                                                       SoundMakerOptions::Default, group);
}

}  // namespace game
