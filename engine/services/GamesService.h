// What the game asks of a games service: the local player's sign-in, friends, leaderboards and
// achievements. Backends implement it; completions are delivered on the main thread from Update().
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct LeaderboardEntry {
    std::string PlayerId;
    std::int64_t Value = 0;
};

struct GamesFriend {
    std::string Id;
    std::string UserName;
};

struct GamesAchievement {
    std::string Id;
    std::string Title;
    std::string Description;
    bool Unlocked = false;
};

// A leaderboard handle: the game sets its id and scopes; a load fills the two results.
struct Leaderboard {
    enum class TimeScope { AllTime, Week, Today };
    enum class UserScope { Global, FriendsOnly };

    std::string Id;
    TimeScope Time = TimeScope::AllTime;
    UserScope Users = UserScope::Global;
    // After a load: the local player's entry (absent when the player has none) and the entries in
    // the scope, best first (absent when the load failed).
    std::optional<LeaderboardEntry> LocalUserScore;
    std::optional<std::vector<LeaderboardEntry>> Scores;
};

class GamesService {
public:
    using DoneCallback = std::function<void(bool success)>;
    using FriendsCallback = std::function<void(const std::vector<GamesFriend>* friends)>;
    using AchievementsCallback =
        std::function<void(const std::vector<GamesAchievement>* achievements)>;

    virtual ~GamesService() = default;

    // The service the running game uses, or null (tests without one).
    static GamesService* Current();
    static void SetCurrent(GamesService* service);

    virtual void Activate(bool debugLogging) = 0;
    virtual void SignIn(DoneCallback done) = 0;
    virtual bool SignedIn() const = 0;
    // Empty until signed in.
    virtual std::string PlayerId() const = 0;
    virtual std::string PlayerName() const = 0;
    // Fills the board's LocalUserScore and Scores (the handle must outlive the call's completion).
    virtual void LoadScores(Leaderboard& board, DoneCallback done) = 0;
    virtual void ReportScore(const std::string& boardId, std::int64_t value, DoneCallback done) = 0;
    virtual void LoadFriends(FriendsCallback done) = 0;
    virtual void LoadAchievements(AchievementsCallback done) = 0;
    // Runs the completions that are due; called once a frame on the main thread.
    virtual void Update() = 0;
};

}  // namespace engine
