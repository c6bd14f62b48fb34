/*
 * Serves typed settings from one process-wide set of caches over a single store. Reads and writes
 * go through the cache of their type, and Flush pushes the entries down and then flushes the store
 * itself. Until SetStore supplies another store, an in-memory one is used.
 */
#include "game/framework/CachedPrefs.h"

#include <memory>

#include "engine/store/SettingsStore.h"

namespace game {

namespace {

struct Caches {
    IntCachedAccessor Int;
    FloatCachedAccessor Float;
    StringCachedAccessor String;
    LongCachedAccessor Long;
    std::unique_ptr<engine::SettingsStore> memory = engine::SettingsStore::InMemory();
    // Not owned, unless it points at the in-memory store held above.
    engine::SettingsStore* store = nullptr;

    Caches() { Attach(memory.get()); }

    void Attach(engine::SettingsStore* target) {
        store = target;
        Int.SetStore(target);
        Float.SetStore(target);
        String.SetStore(target);
        Long.SetStore(target);
        // Values cached from the old store would otherwise be served, and flushed, as if they
        // belonged to the new one. Unflushed changes are dropped with them.
        Clear();
    }

    void Clear() {
        Int.Cache.clear();
        Float.Cache.clear();
        String.Cache.clear();
        Long.Cache.clear();
    }
};

Caches& Instance() {
    static Caches caches;
    return caches;
}

}  // namespace

IntCachedAccessor& CachedPrefs::IntCache() {
    return Instance().Int;
}
FloatCachedAccessor& CachedPrefs::FloatCache() {
    return Instance().Float;
}
StringCachedAccessor& CachedPrefs::StringCache() {
    return Instance().String;
}
LongCachedAccessor& CachedPrefs::LongCache() {
    return Instance().Long;
}

bool CachedPrefs::GetBool(std::string_view key, bool defaultValue) {
    // Bools share the int cache, and only 1 reads as true: a stored 2 gives false.
    return IntCache().Get(key, defaultValue ? 1 : 0) == 1;
}

void CachedPrefs::SetBool(std::string_view key, bool value) {
    IntCache().Set(key, value ? 1 : 0);
}

int CachedPrefs::GetInt(std::string_view key, int defaultValue) {
    return IntCache().Get(key, defaultValue);
}

void CachedPrefs::SetInt(std::string_view key, int value) {
    IntCache().Set(key, value);
}

float CachedPrefs::GetFloat(std::string_view key, float defaultValue) {
    return FloatCache().Get(key, defaultValue);
}

void CachedPrefs::SetFloat(std::string_view key, float value) {
    FloatCache().Set(key, value);
}

// The reference points into the cache: a later SetString on the key changes the text behind it,
// and clearing the caches or changing the store leaves it dangling.
const std::string& CachedPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return StringCache().Get(key, defaultValue);
}

void CachedPrefs::SetString(std::string_view key, std::string_view value) {
    StringCache().Set(key, value);
}

std::int64_t CachedPrefs::GetLong(std::string_view key, std::int64_t defaultValue) {
    return LongCache().Get(key, defaultValue);
}

void CachedPrefs::SetLong(std::string_view key, std::int64_t value) {
    LongCache().Set(key, value);
}

bool CachedPrefs::Flush() {
    Caches& c = Instance();
    c.Int.Flush();
    c.String.Flush();
    c.Float.Flush();
    // Longs share the string slot and go after the strings, so for a key present in both caches
    // the long is what remains.
    c.Long.Flush();
    return c.store->Flush();
}

void CachedPrefs::SetStore(engine::SettingsStore* store) {
    Caches& c = Instance();
    if (!store) {
        // This frees the earlier in-memory store, so Attach must follow to repoint the accessors.
        c.memory = engine::SettingsStore::InMemory();
        store = c.memory.get();
    }
    c.Attach(store);
}

engine::SettingsStore& CachedPrefs::Store() {
    return *Instance().store;
}

// Changes not yet flushed are lost; the next read of a key goes to the store again.
void CachedPrefs::ClearCaches() {
    Instance().Clear();
}

}  // namespace game
