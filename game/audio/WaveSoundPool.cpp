/*
 * Hands out pooled Sound objects as wave sounds, looked up by key.
 */
#include "game/audio/WaveSoundPool.h"

#include "game/audio/Sound.h"
#include "game/framework/ComponentManager.h"
#include "game/framework/PoolableKeyFactory.h"

namespace game {

IWaveSound* WaveSoundPool::GetSound(std::string_view key) {
    // Gives null without a registry, so callers must check.
    if (!ComponentManager::Instance) return nullptr;
    return ComponentManager::Instance->GetPooledComponent<Sound>(PoolableKeyFactory::Get(key));
}

}  // namespace game
