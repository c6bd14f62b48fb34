// The game's only way to the settings store: typed write-back caches, written out by Flush.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/framework/CachedAccessor.h"

namespace engine {
class SettingsStore;
}

namespace game {

class CachedPrefs {
public:
    static IntCachedAccessor& IntCache();
    static FloatCachedAccessor& FloatCache();
    static StringCachedAccessor& StringCache();
    static LongCachedAccessor& LongCache();

    // Booleans live in the int cache as 1 and 0; only a stored 1 reads as true.
    static bool GetBool(std::string_view key, bool defaultValue);
    static void SetBool(std::string_view key, bool value);
    static int GetInt(std::string_view key, int defaultValue);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue);
    static void SetFloat(std::string_view key, float value);
    // The reference stays valid until the key is set again.
    static const std::string& GetString(std::string_view key, std::string_view defaultValue);
    static void SetString(std::string_view key, std::string_view value);
    static std::int64_t GetLong(std::string_view key, std::int64_t defaultValue);
    static void SetLong(std::string_view key, std::int64_t value);

    // Every cached entry (int, then string, float, long) goes to the store, which keeps them all
    // in one save. False when the store could not save them (they stay cached and are retried).
    static bool Flush();

    // The store to read and write; nullptr gives a fresh, empty store that lives in memory. The
    // caches start empty on the new store. The store must outlive its use here.
    static void SetStore(engine::SettingsStore* store);
    static engine::SettingsStore& Store();

    // Empty caches over the same store: unflushed values are dropped, the next reads come from
    // the store.
    static void ClearCaches();
};

}  // namespace game
