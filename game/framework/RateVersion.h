// The app's version as the one number the review prompt remembers.
#pragma once

#include <string_view>

namespace game {

// The version string with every "." removed, read as a decimal int ("1.2.3" gives 123);
// -1 for text that is not digits and dots or does not fit an int.
constexpr int ParseRateVersion(std::string_view version) {
    long long value = 0;
    bool anyDigit = false;
    for (char c : version) {
        if (c == '.') continue;
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
        if (value > 2147483647LL) return -1;
        anyDigit = true;
    }
    return anyDigit ? static_cast<int>(value) : -1;
}

}  // namespace game

namespace game::Constants::Social {

// This build's version number, for the review prompt.
int RateVersion();
// Runs a player starts before the game may ask for a review.
inline constexpr int PlayCountBeforeRate = 20;

}  // namespace game::Constants::Social
