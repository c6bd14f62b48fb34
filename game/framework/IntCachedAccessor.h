// Cached ints, kept in the store's int slot.
#pragma once

#include "game/framework/CachedAccessor.h"

namespace game {

class IntCachedAccessor : public CachedAccessor<int> {
protected:
    int GetFromStorage(std::string_view key, int defaultValue) override;
    void SetToStorage(std::string_view key, const int& value) override;
};

}  // namespace game
