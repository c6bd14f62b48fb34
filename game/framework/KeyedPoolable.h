// A pooled object whose pool is named by a designer-set key string.
#pragma once

#include <string>

#include "game/framework/Poolable.h"

namespace game {

class KeyedPoolable : public Poolable {
public:
    std::string UniqueKey;
    int UniqueId = 0;

    void SetUniqueKey(std::string key);
    int PoolableKey() override;
};

}  // namespace game
