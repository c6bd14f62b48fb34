/*
 * Passes the cached accessor's reads and writes straight to the store's string calls, without any
 * conversion. The default travels with the key, so the store applies it.
 */
#include "game/framework/StringCachedAccessor.h"

#include "engine/store/SettingsStore.h"

namespace game {

std::string StringCachedAccessor::GetFromStorage(std::string_view key,
                                                 std::string_view defaultValue) {
    return _store->GetString(key, defaultValue);
}

void StringCachedAccessor::SetToStorage(std::string_view key, const std::string& value) {
    _store->SetString(key, value);
}

}  // namespace game
