/*
 * Ties each cached value type to its slot in the settings store. A cache miss in Get calls
 * GetFromStorage, and Flush calls SetToStorage for each entry. SetStore must have supplied a store
 * before either happens.
 */
#include "game/framework/CachedAccessor.h"

#include <charconv>
#include <optional>

#include "engine/store/SettingsStore.h"

namespace game {

namespace {

// The whole text as a decimal 64-bit number; nothing for empty, partial or too large text.
std::optional<std::int64_t> ParseLong(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // "42" is accepted; "42x" stops parsing at the x, so ptr falls short of the end and the text
    // is refused.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

template <>
int IntCachedAccessor::GetFromStorage(std::string_view key, int defaultValue) {
    return _store->GetInt(key, defaultValue);
}

template <>
void IntCachedAccessor::SetToStorage(std::string_view key, const int& value) {
    _store->SetInt(key, value);
}

template <>
float FloatCachedAccessor::GetFromStorage(std::string_view key, float defaultValue) {
    return _store->GetFloat(key, defaultValue);
}

template <>
void FloatCachedAccessor::SetToStorage(std::string_view key, const float& value) {
    _store->SetFloat(key, value);
}

template <>
std::string StringCachedAccessor::GetFromStorage(std::string_view key,
                                                 std::string_view defaultValue) {
    return _store->GetString(key, defaultValue);
}

template <>
void StringCachedAccessor::SetToStorage(std::string_view key, const std::string& value) {
    _store->SetString(key, value);
}

template <>
std::int64_t LongCachedAccessor::GetFromStorage(std::string_view key, std::int64_t defaultValue) {
    // Text that ParseLong refuses yields the caller's default and not 0.
    return ParseLong(_store->GetString(key, "")).value_or(defaultValue);
}

template <>
void LongCachedAccessor::SetToStorage(std::string_view key, const std::int64_t& value) {
    // The longest 64-bit value, -9223372036854775808, takes 20 characters, so the conversion
    // always fits.
    char digits[24];
    auto result = std::to_chars(digits, digits + sizeof digits, value);
    // to_chars writes no terminator, so the length comes from ptr: 12345 gives 5.
    _store->SetString(key, std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

}  // namespace game
