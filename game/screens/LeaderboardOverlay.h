// Our leaderboard screen: the furthest distances and the top scores of the player and friends,
// best first, with the player's own entry picked out.
#pragma once

#include <array>
#include <string>

#include "game/screens/SocialPanel.h"

namespace engine {
struct Leaderboard;
}

namespace game {

class SocialManager;

class LeaderboardOverlay : public SocialPanel {
public:
    static constexpr int Rows = 8;
    static inline LeaderboardOverlay* Instance = nullptr;

    // One board's column: its heading, a rank-and-name and a value per row, the player's own
    // entry below them, and the line shown when the board is empty.
    struct Column {
        engine::Text* Heading = nullptr;
        std::array<engine::Text*, Rows> Names{};
        std::array<engine::Text*, Rows> Values{};
        engine::Text* MineName = nullptr;
        engine::Text* MineValue = nullptr;
        engine::Text* Empty = nullptr;
    };

    Column Distance;
    Column Score;
    // Where the boards and names come from; without one, the social manager's instance.
    SocialManager* Social = nullptr;

    ~LeaderboardOverlay() override;
    void OnCreate() override;

protected:
    void Refresh(const SocialScreenText& words, const Localization* texts) override;

private:
    void Fill(Column& column, const engine::Leaderboard* board, const std::string& heading,
              const std::string& empty, const std::string& suffix);
    std::string _line;
};

LeaderboardOverlay& CreateLeaderboardOverlay(engine::Scene& scene, const SocialScreenTexts& texts);

}  // namespace game
