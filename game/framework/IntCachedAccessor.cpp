/*
 * Carries the int cache's reads and writes to the settings store, passing key, default and value
 * through unchanged.
 */
#include "game/framework/IntCachedAccessor.h"

#include "engine/store/SettingsStore.h"

namespace game {

int IntCachedAccessor::GetFromStorage(std::string_view key, int defaultValue) {
    return _store->GetInt(key, defaultValue);
}

void IntCachedAccessor::SetToStorage(std::string_view key, const int& value) {
    _store->SetInt(key, value);
}

}  // namespace game
