/*
 * Carries the float cache's reads and writes to the settings store, passing key, default and value
 * through unchanged.
 */
#include "game/framework/FloatCachedAccessor.h"

#include "engine/store/SettingsStore.h"

namespace game {

float FloatCachedAccessor::GetFromStorage(std::string_view key, float defaultValue) {
    return _store->GetFloat(key, defaultValue);
}

void FloatCachedAccessor::SetToStorage(std::string_view key, const float& value) {
    _store->SetFloat(key, value);
}

}  // namespace game
