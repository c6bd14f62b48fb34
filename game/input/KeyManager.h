// Handles the one hardware key the game answers: the Android back key sends the app to the
// background.
#pragma once

#include "game/framework/BaseComponent.h"

namespace game {

class KeyManager : public BaseComponent {
public:
    void OnUpdate() override;
};

}  // namespace game
