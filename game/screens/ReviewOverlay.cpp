#include "game/screens/ReviewOverlay.h"

#include "game/framework/EventManager.h"

namespace game {

ReviewOverlay::~ReviewOverlay() {
    if (Instance == this) Instance = nullptr;
}

void ReviewOverlay::OnCreate() {
    BaseComponent::OnCreate();
    Instance = this;
}

void ReviewOverlay::SubscribeEvents() {
    EventManager::Global()->Subscribe(this, EventTypes);
}

void ReviewOverlay::OnEvent(int eventName, const Payload& data) {
    if (eventName != Events::Game::GameOver) return;
    GameOverData = data.Get<Enums::DefeatReason>();
    EventManager::Global()->Fire(Events::UI::ShowGameOver, GameOverData);
}

}  // namespace game
