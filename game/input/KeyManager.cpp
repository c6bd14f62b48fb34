#include "game/input/KeyManager.h"

#include "engine/input/InputState.h"
#include "engine/input/Platform.h"
#include "game/framework/EventManager.h"
#include "game/framework/Events.h"

namespace game {

void KeyManager::OnUpdate() {
    // Escape is what the Android back key arrives as.
    if (!engine::InputState::GetKeyUp("escape")) return;
    if (engine::Platform::IsAndroid())
        engine::Platform::MoveTaskToBack(true);
    else if (!engine::Platform::IsMobilePlatform())
        EventManager::Global()->Fire(Events::Keys::Back);
}

}  // namespace game
