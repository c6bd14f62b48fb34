/*
 * Listens for the interface's interact event and plays the button clip once, unpositioned, through
 * the inherited Play.
 */
#include "game/audio/UISounds.h"

#include "game/framework/EventManager.h"

namespace game {

void UISounds::SubscribeEvents() {
    EventManager::Global()->Subscribe(this, EventTypes);
}

void UISounds::OnEvent(int eventName, const Payload& /*data*/) {
    if (eventName == Events::UI::Interact)
        Play(Button, SoundMakerOptions::UI, MixerGroup, SoundKey);
}

}  // namespace game
