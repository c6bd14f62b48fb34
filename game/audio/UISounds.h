// Plays the interface click on every button press.
#pragma once

#include <array>

#include "game/audio/SoundMaker.h"
#include "game/framework/Events.h"

namespace game {

class UISounds : public SoundMaker {
public:
    static constexpr std::array<int, 1> EventTypes = {Events::UI::Interact};

    // Designer-set: the clip of a button press.
    const engine::AudioClip* Button = nullptr;

    void SubscribeEvents() override;
    void OnEvent(int eventName, const Payload& data) override;
};

}  // namespace game
