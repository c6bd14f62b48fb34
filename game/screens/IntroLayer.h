// The game's title over the sea until a run starts: it fades away after Game.Start. While it is
// up, back leaves the game.
#pragma once

#include <array>

#include "engine/routine/Routine.h"
#include "game/framework/BaseComponent.h"
#include "game/framework/Events.h"

namespace engine {
class Text3D;
}

namespace game {

class IntroLayer : public BaseComponent {
public:
    static constexpr std::array<int, 2> EventTypes = {Events::Game::Start, Events::Keys::Back};

    // Designer-set.
    float WaitDuration = 0.5f;
    float FadeDuration = 1.0f;
    engine::Text3D* Title = nullptr;

    // True until the first Game.Start.
    bool TitleShown() const { return !_started; }

    void SubscribeEvents() override;
    void OnEvent(int eventName, const Payload& data) override;

private:
    engine::Routine FadeTitle();

    bool _started = false;
};

}  // namespace game
