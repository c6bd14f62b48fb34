#include "game/ocean/PooledWaveSounds.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "game/audio/Sound.h"
#include "game/framework/ComponentManager.h"
#include "game/framework/PoolableKeyFactory.h"

namespace game {

IWaveSound* PooledWaveSounds::GetSound(std::string_view key) {
    if (!ComponentManager::Instance) return nullptr;
    try {
        return ComponentManager::Instance->GetPooledComponent<Sound>(PoolableKeyFactory::Get(key));
    } catch (const std::runtime_error& e) {
        // A missing wave sound silences the waves; it must not stop the sea.
        if (!_warned) engine::Log::Warning("wave sound: %s", e.what());
        _warned = true;
        return nullptr;
    }
}

}  // namespace game
