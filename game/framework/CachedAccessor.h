// A write-back cache of one value type over the settings store: reads hit memory once warm.
#pragma once

#include <cstdint>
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

private:
    // The store slot of each type: one specialisation per named accessor below.
    T GetFromStorage(std::string_view key, ValueArg defaultValue);
    void SetToStorage(std::string_view key, const T& value);

    engine::SettingsStore* _store = nullptr;
};

// Ints and floats in the store's own slots; strings in the string slot; 64-bit ints as decimal
// digits in the string slot (the store has no 64-bit slot).
using IntCachedAccessor = CachedAccessor<int>;
using FloatCachedAccessor = CachedAccessor<float>;
using StringCachedAccessor = CachedAccessor<std::string>;
using LongCachedAccessor = CachedAccessor<std::int64_t>;

template <>
int IntCachedAccessor::GetFromStorage(std::string_view key, int defaultValue);
template <>
void IntCachedAccessor::SetToStorage(std::string_view key, const int& value);
template <>
float FloatCachedAccessor::GetFromStorage(std::string_view key, float defaultValue);
template <>
void FloatCachedAccessor::SetToStorage(std::string_view key, const float& value);
template <>
std::string StringCachedAccessor::GetFromStorage(std::string_view key,
                                                 std::string_view defaultValue);
template <>
void StringCachedAccessor::SetToStorage(std::string_view key, const std::string& value);
template <>
std::int64_t LongCachedAccessor::GetFromStorage(std::string_view key, std::int64_t defaultValue);
template <>
void LongCachedAccessor::SetToStorage(std::string_view key, const std::int64_t& value);

}  // namespace game
