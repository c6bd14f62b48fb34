// Turns pool-key strings into the integer keys of the registry, hashing each string once.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace game {

class PoolableKeyFactory {
public:
    static int Get(std::string_view key);
    // The one fixed 32-bit string hash used for every pool key (FNV-1a).
    static int Hash(std::string_view key);

private:
    static std::map<std::string, int, std::less<>>& Keys();
};

}  // namespace game
