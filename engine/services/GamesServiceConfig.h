// Designer data of the games service kept on this machine: the friends with their scores and the
// achievements with the board value that unlocks each.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct GamesServiceConfig {
    struct Friend {
        std::string Id;
        std::string UserName;
        // (board id, value) pairs.
        std::vector<std::pair<std::string, std::int64_t>> Scores;
    };
    struct Achievement {
        std::string Id;
        std::string Title;
        std::string Description;
        // Unlocked once the local player's best on Board reaches Goal.
        std::string Board;
        std::int64_t Goal = 0;
    };

    std::vector<Friend> Friends;
    std::vector<Achievement> Achievements;

    // Reads <dir>/GamesService.json; a fault throws DataError.
    static GamesServiceConfig Read(const std::filesystem::path& dir);
};

}  // namespace engine
