// Cached strings, kept in the store's string slot.
#pragma once

#include <string>

#include "game/framework/CachedAccessor.h"

namespace game {

class StringCachedAccessor : public CachedAccessor<std::string> {
protected:
    std::string GetFromStorage(std::string_view key, std::string_view defaultValue) override;
    void SetToStorage(std::string_view key, const std::string& value) override;
};

}  // namespace game
