// Cached 64-bit ints, kept as decimal digits in the store's string slot (it has no 64-bit slot).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "game/framework/CachedAccessor.h"

namespace game {

class LongCachedAccessor : public CachedAccessor<std::int64_t> {
public:
    // The whole text as a decimal 64-bit number; nothing for empty, partial or too large text.
    static std::optional<std::int64_t> Parse(std::string_view text);

protected:
    std::int64_t GetFromStorage(std::string_view key, std::int64_t defaultValue) override;
    void SetToStorage(std::string_view key, const std::int64_t& value) override;
};

}  // namespace game
