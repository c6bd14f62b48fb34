// The back key (Escape on a desktop) over the screens after a run: it closes the screen on top,
// the leaderboards or achievements, then the options, then declines an open question.
#pragma once

#include <array>

#include "game/framework/BaseComponent.h"
#include "game/framework/Events.h"

namespace game {

class ScreenBackKey : public BaseComponent {
public:
    static constexpr std::array<int, 1> EventTypes = {Events::Keys::Back};

    void SubscribeEvents() override;
    void OnEvent(int eventName, const Payload& data) override;
    // Closes the top screen; false when none of them is open.
    static bool CloseTopScreen();
};

}  // namespace game
