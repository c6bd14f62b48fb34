// The link to the games service: sign-in at start, the distance and score leaderboards, the
// friends, reporting the stored bests and choosing the ghost a run races against.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/GamesService.h"
#include "game/framework/BaseComponent.h"
#include "game/hud/IScoreReporter.h"
#include "game/social/GhostData.h"
#include "game/social/SocialSettings.h"

namespace game {

struct Localization;

namespace Constants::Social {
inline constexpr std::chrono::minutes LeaderboardReloadInterval{15};
}

class SocialManager : public BaseComponent, public SocialSettings, public IScoreReporter {
public:
    using Clock = std::chrono::steady_clock;

    static inline SocialManager* Instance = nullptr;
    static constexpr std::array<int, 0> EventTypes{};

    // Scene references. Without a service the player is never signed in: ghosts come from the
    // stored best and the bots.
    engine::GamesService* Service = nullptr;
    // The texts the player's own name comes from; without one, the language manager's current.
    const Localization* Texts = nullptr;
    // Our own leaderboard and achievement screens.
    std::function<void()> OpenLeaderboard;
    std::function<void()> OpenAchievements;
    // Told when a friends list arrives (the ghost makes room for their names).
    std::function<void()> FriendsLoaded;
    // Where the reload interval is measured; the steady clock unless told.
    std::function<Clock::time_point()> Now;

    // Kept.
    game::GhostData CurrentGhostData;
    Clock::time_point LeaderboardLoadedTime = Clock::time_point::min();
    bool cancelledAuthentication = false;
    bool initializing = false;
    std::vector<engine::GamesAchievement> Achievements;
    // Absent until the service has answered with a list.
    std::optional<std::vector<engine::GamesFriend>> Friends;

    ~SocialManager() override;

    const engine::Leaderboard& DistanceLeaderboard() const { return _boards->Distance; }
    const engine::Leaderboard& ScoreLeaderboard() const { return _boards->Score; }

    bool Authenticated() const;
    // The signed-in player's id; empty until signed in.
    const std::string& PlayerId() const { return _playerId; }
    // Reports each stored best the board does not already hold.
    void ReportScore() override;
    // The ghost to race from `score` metres on, or none. The record stays valid until the next
    // call.
    const game::GhostData* GetGhostData(std::int64_t score);
    // The localized "me" for the local player, a friend's user name, or none.
    const std::string* GetPlayerName(std::string_view playerId) const;

    void ShowLeaderboard();
    void ShowAchievements();
    // Signs in again (an earlier cancelled sign-in still stands).
    void InitSocial();
    void LoadAchievements();

    void OnCreate() override;
    void OnFirstFrame() override;

private:
    // The handles the service fills; shared with the pending loads, so a load that completes
    // after the scene has gone writes into a live board and is then dropped.
    struct Boards {
        engine::Leaderboard Distance;
        engine::Leaderboard Score;
    };

    void Authenticate();
    void OnSignIn(bool success);
    void LoadLeaderboards();
    void OnScoresLoaded();
    void UpdateLocalScore();
    void OnFriends(const std::vector<engine::GamesFriend>* friends);
    const std::string& MeText() const;
    // A completion that runs only while this manager lives.
    template <typename F>
    auto Guarded(F f);

    std::shared_ptr<Boards> _boards = std::make_shared<Boards>();
    std::shared_ptr<SocialManager*> _self;
    std::string _playerId;
    std::string _playerName;
    // Boards loaded for the leaderboard screen since it was asked for.
    int _boardsForScreen = 0;
};

}  // namespace game
