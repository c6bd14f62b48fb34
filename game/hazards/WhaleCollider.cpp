/*
 * Listens to its own object's local events and hands a collision on to the linked whale, if one is
 * set.
 */
#include "game/hazards/WhaleCollider.h"

#include "game/hazards/Whale.h"

namespace game {

void WhaleCollider::SubscribeEvents() {
    BaseComponent::SubscribeEvents();
    LocalEventManager()->Subscribe(this, EventTypes);
}

void WhaleCollider::OnEvent(int eventName, const Payload& data) {
    BaseComponent::OnEvent(eventName, data);
    if (eventName == Events::Collidable::Collided && Whale) Whale->OnCollided();
}

}  // namespace game
