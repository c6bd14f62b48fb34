// The periods a board's time scopes cover: the current UTC day, and the current week from Monday
// 00:00 UTC. Times are seconds since the epoch.
#pragma once

#include <cstdint>

#include "engine/services/GamesService.h"

namespace engine::ScorePeriod {

constexpr std::int64_t SecondsPerDay = 86400;

// Floor division, so that times before the epoch fall into the right period.
constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

constexpr std::int64_t Day(std::int64_t time) {
    return FloorDiv(time, SecondsPerDay);
}

// 1970-01-01 was a Thursday: three days on, weeks start on a Monday.
constexpr std::int64_t Week(std::int64_t time) {
    return FloorDiv(Day(time) + 3, 7);
}

// The first second that counts for the scope at `now` (the smallest time for AllTime).
constexpr std::int64_t Start(Leaderboard::TimeScope scope, std::int64_t now) {
    switch (scope) {
        case Leaderboard::TimeScope::Today:
            return Day(now) * SecondsPerDay;
        case Leaderboard::TimeScope::Week:
            return (Week(now) * 7 - 3) * SecondsPerDay;
        case Leaderboard::TimeScope::AllTime:
            break;
    }
    return INT64_MIN;
}

}  // namespace engine::ScorePeriod
