// Stands between a game over and the game-over screen: passes the game over on to the screen as
// UI.ShowGameOver with its defeat reason. (The question whether to rate the game comes with the
// yes/no dialog.)
#pragma once

#include <array>

#include "game/framework/BaseComponent.h"
#include "game/framework/Enums.h"
#include "game/framework/Events.h"

namespace game {

class ReviewOverlay : public BaseComponent {
public:
    static inline ReviewOverlay* Instance = nullptr;
    static constexpr std::array<int, 1> EventTypes = {Events::Game::GameOver};

    ~ReviewOverlay() override;

    // Kept: the payload of the last Game.GameOver.
    Enums::DefeatReason GameOverData = Enums::DefeatReason::None;

    void OnCreate() override;
    void SubscribeEvents() override;
    void OnEvent(int eventName, const Payload& data) override;
};

}  // namespace game
