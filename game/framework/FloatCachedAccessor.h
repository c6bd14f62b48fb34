// Cached floats, kept in the store's float slot.
#pragma once

#include "game/framework/CachedAccessor.h"

namespace game {

class FloatCachedAccessor : public CachedAccessor<float> {
protected:
    float GetFromStorage(std::string_view key, float defaultValue) override;
    void SetToStorage(std::string_view key, const float& value) override;
};

}  // namespace game
