/*
 * Plays the blast when a contact event reaches the bomb on its object's own bus: the animator flag
 * goes up and the shared sound maker sounds, while activation lowers the flag again.
 */
#include "game/creatures/Bomb.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/audio/SoundMaker.h"
#include "game/audio/SoundManager.h"

namespace game {

void Bomb::OnCreate() {
    Animator = gameObject().GetComponentInChildren<engine::Animator>(true);
    KeyedPoolable::OnCreate();
}

void Bomb::Activate() {
    KeyedPoolable::Activate();
    // The hit leaves the flag raised, so a reused bomb would otherwise start out already blown.
    if (Animator) Animator->SetBool(AttackedParameter, false);
}

void Bomb::SubscribeEvents() {
    KeyedPoolable::SubscribeEvents();
    LocalEventManager()->Subscribe(this, EventTypes);
}

void Bomb::OnEvent(int eventName, const Payload&) {
    if (eventName != Events::Collidable::Collided) return;
    if (Animator) Animator->SetBool(AttackedParameter, true);
    if (SoundManager::Instance && SoundManager::Instance->SharedSoundMaker)
        SoundManager::Instance->SharedSoundMaker->Play(AttackSound, transform().LocalPosition(),
                                                       SoundMakerOptions::Default, AudioGroup);
}

}  // namespace game
