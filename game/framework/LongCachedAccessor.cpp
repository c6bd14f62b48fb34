/*
 * Keeps 64-bit ints as decimal text: a write formats the digits, and a read parses them, giving
 * the caller's default when the text is not wholly a number.
 */
#include "game/framework/LongCachedAccessor.h"

#include <charconv>

#include "engine/store/SettingsStore.h"

namespace game {

std::optional<std::int64_t> LongCachedAccessor::Parse(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // A ptr short of end means trailing characters, so "12x" gives nothing rather than 12.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::int64_t LongCachedAccessor::GetFromStorage(std::string_view key, std::int64_t defaultValue) {
    return Parse(_store->GetString(key, "")).value_or(defaultValue);
}

void LongCachedAccessor::SetToStorage(std::string_view key, const std::int64_t& value) {
    // The longest value, -9223372036854775808, takes 20 characters, so 24 are enough and to_chars
    // cannot run out of room.
    char digits[24];
    auto result = std::to_chars(digits, digits + sizeof digits, value);
    _store->SetString(key, std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

}  // namespace game
