// The scene's game singleton; it has no behaviour of its own beyond the base creation steps.
#pragma once

#include "game/framework/BaseComponent.h"

namespace game {

class GameManager : public BaseComponent {
public:
    static GameManager* Instance;
    ~GameManager() override {
        if (Instance == this) Instance = nullptr;
    }
    void OnCreate() override {
        BaseComponent::OnCreate();
        Instance = this;
    }
};

}  // namespace game
