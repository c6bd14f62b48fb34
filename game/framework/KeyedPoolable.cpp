/*
 * Derives a pooled object's integer pool key: types from Sound (2) up use the type's own number,
 * while None and Keyed use the hash of UniqueKey, or 0 without one.
 */
#include "game/framework/KeyedPoolable.h"

#include "game/framework/PoolableKeyFactory.h"

namespace game {

void KeyedPoolable::SetUniqueKey(std::string key) {
    UniqueKey = std::move(key);
    UniqueId = UniqueKey.empty() ? 0 : PoolableKeyFactory::Hash(UniqueKey);
}

int KeyedPoolable::PoolableKey() {
    if (static_cast<int>(PoolableType) >= static_cast<int>(game::PoolableType::Sound))
        return static_cast<int>(PoolableType);
    // A nonzero id is returned without rehashing, so a changed key has to go through SetUniqueKey.
    if (UniqueId != 0) return UniqueId;
    if (UniqueKey.empty()) return 0;
    UniqueId = PoolableKeyFactory::Hash(UniqueKey);
    return UniqueId;
}

}  // namespace game
