// The designer record of the games-service link (data/SocialManager.json): the ghost windows,
// the bots and the leaderboard ids.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/social/GhostData.h"

namespace game {

struct SocialSettings {
    // Metres ahead of the current distance in which a ghost is taken: the player's own best and
    // friends from min to max, bots from min to max bot.
    int GhostMinScoreDelta = 20;
    int GhostMaxScoreDelta = 1000;
    int GhostMaxBotScoreDelta = 150;
    // The bots, tried in this order.
    std::vector<game::GhostData> GhostData;
    std::string DistanceLeaderboardId = "furthest_distance";
    std::string ScoreLeaderboardId = "top_score";
    // Whether the service is asked to log what it does.
    bool ServiceDebugLogging = false;
};

// Reads data/SocialManager.json from `folder`; throws engine::DataError with one line naming the
// field on a missing, unknown or mistyped field or a value out of range.
SocialSettings LoadSocialSettings(const std::filesystem::path& folder);

}  // namespace game
