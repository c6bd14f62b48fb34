#include "game/input/KeyManager.h"

#include "engine/input/InputState.h"
#include "engine/input/Platform.h"

namespace game {

void KeyManager::OnUpdate() {
    // Escape is what the Android back key arrives as; on the desktop it means nothing here.
    if (engine::Platform::IsAndroid() && engine::InputState::GetKeyUp("escape"))
        engine::Platform::MoveTaskToBack(true);
}

}  // namespace game
