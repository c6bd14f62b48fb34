// A distance to race: the player's own best, a friend's board entry or a designer-made bot.
#pragma once

#include <cstdint>
#include <string>

namespace game {

struct GhostData {
    std::string PlayerName;
    // A distance in metres.
    std::int64_t Score = 0;
    // The player's own furthest distance.
    bool IsMe = false;
};

}  // namespace game
