// Equality and hash of int keys for the buses' id maps: the hash of a key is the key itself.
#pragma once

#include <cstddef>

namespace game {

struct IntComparer {
    bool Equals(int x, int y) const { return x == y; }
    int GetHashCode(int obj) const { return obj; }
    std::size_t operator()(int obj) const { return static_cast<std::size_t>(GetHashCode(obj)); }
    bool operator()(int x, int y) const { return Equals(x, y); }
};

}  // namespace game
