/*
 * Hashes pool-key strings and remembers each result, so Get hashes a string only on its first
 * lookup; Hash itself neither reads nor fills that table.
 */
#include "game/framework/PoolableKeyFactory.h"

#include <cstdint>

namespace game {

std::map<std::string, int, std::less<>>& PoolableKeyFactory::Keys() {
    static std::map<std::string, int, std::less<>> keys;
    return keys;
}

int PoolableKeyFactory::Hash(std::string_view key) {
    std::uint32_t h = 2166136261u;
    // Bytes are taken as unsigned, since sign extension of those above 127 would change the hash.
    for (unsigned char c : key) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

int PoolableKeyFactory::Get(std::string_view key) {
    auto& keys = Keys();
    auto it = keys.find(key);
    if (it != keys.end()) return it->second;
    int h = Hash(key);
    keys.emplace(std::string(key), h);
    return h;
}

}  // namespace game
