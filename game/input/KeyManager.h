// Handles the back key: the Android back key sends the app to the background; on a desktop,
// Escape goes out as Keys.Back, and the screens answer it (pause a run, close a screen, leave the
// game from the title).
#pragma once

#include "game/framework/BaseComponent.h"

namespace game {

class KeyManager : public BaseComponent {
public:
    void OnUpdate() override;
};

}  // namespace game
