// A write-back cache of one value type over the settings store: reads hit memory once warm.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {
class SettingsStore;
}

namespace game {

template <class T>
class CachedAccessor {
public:
    // How values come in: strings as views, so that a warm read builds no string.
    using ValueArg = std::conditional_t<std::is_same_v<T, std::string>, std::string_view, T>;

    virtual ~CachedAccessor() = default;

    // The first read of a key fixes its value: later defaults do not change it.
    const T& Get(std::string_view key, ValueArg defaultValue) {
        auto it = Cache.find(key);
        if (it == Cache.end()) {
            it = Cache.emplace(std::string(key), T(GetFromStorage(key, defaultValue))).first;
        }
        return it->second;
    }

    // Only the cache changes; the store sees the value at the next Flush.
    void Set(std::string_view key, ValueArg value) {
        auto it = Cache.find(key);
        if (it == Cache.end()) {
            Cache.emplace(std::string(key), T(value));
        } else {
            it->second = value;
        }
    }

    // Hands every entry, read or set, to the store in key order.
    void Flush() {
        for (const auto& [key, value] : Cache) SetToStorage(key, value);
    }

    void SetStore(engine::SettingsStore* store) { _store = store; }

    // Transparent comparison: looking up a key by view allocates nothing.
    std::map<std::string, T, std::less<>> Cache;

protected:
    virtual T GetFromStorage(std::string_view key, ValueArg defaultValue) = 0;
    virtual void SetToStorage(std::string_view key, const T& value) = 0;

    engine::SettingsStore* _store = nullptr;
};

}  // namespace game
