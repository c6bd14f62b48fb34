// A games service kept in memory: boards, friends and achievements the test sets, and every call
// recorded. Completions wait for Update(), as a real service delivers them.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/GamesService.h"

namespace game::testing {

class FakeGamesService : public engine::GamesService {
public:
    // What a load hands over for one board. An unset member stays unset in the result, so a test
    // can give the player's entry without a list or the reverse.
    struct Board {
        std::optional<engine::LeaderboardEntry> Local;
        std::optional<std::vector<engine::LeaderboardEntry>> Scores;
    };

    bool SignInSucceeds = true;
    bool IsSignedIn = false;
    std::string Id = "me-1";
    std::string Name = "Pat";
    std::map<std::string, Board> Boards;
    std::optional<std::vector<engine::GamesFriend>> Friends;
    std::optional<std::vector<engine::GamesAchievement>> AchievementList;

    // Counted when the call is made, not when its completion runs, so a test sees a request that
    // is still pending.
    int Activations = 0;
    int SignIns = 0;
    int ScoreLoads = 0;
    int FriendLoads = 0;
    int AchievementLoads = 0;
    std::vector<std::pair<std::string, std::int64_t>> Reports;

    void Activate(bool) override { ++Activations; }
    void SignIn(DoneCallback done) override {
        ++SignIns;
        Later([this, done] {
            // Set before the callback runs, so code called from it already sees the new sign-in
            // state.
            IsSignedIn = SignInSucceeds;
            done(SignInSucceeds);
        });
    }
    bool SignedIn() const override { return IsSignedIn; }
    std::string PlayerId() const override { return IsSignedIn ? Id : std::string(); }
    std::string PlayerName() const override { return IsSignedIn ? Name : std::string(); }
    void LoadScores(engine::Leaderboard& board, DoneCallback done) override {
        ++ScoreLoads;
        // The board is held by reference and must live until the completion has run.
        Later([this, &board, done] {
            // An id no test has filled gets an empty Board here, so its load succeeds without
            // entries.
            const Board& b = Boards[board.Id];
            board.LocalUserScore = b.Local;
            board.Scores = b.Scores;
            done(true);
        });
    }
    void ReportScore(const std::string& boardId, std::int64_t value, DoneCallback done) override {
        Reports.emplace_back(boardId, value);
        Later([done] { done(true); });
    }
    void LoadFriends(FriendsCallback done) override {
        ++FriendLoads;
        // Passes a pointer into the fake's own list, or null while the list is unset.
        Later([this, done] { done(Friends ? &*Friends : nullptr); });
    }
    void LoadAchievements(AchievementsCallback done) override {
        ++AchievementLoads;
        Later([this, done] { done(AchievementList ? &*AchievementList : nullptr); });
    }
    // Runs the completions queued so far (and those they queue, on the next call).
    void Update() override {
        // The queue is moved out first because a completion may call Later, and growing the vector
        // being walked would invalidate the loop.
        std::vector<std::function<void()>> due = std::move(_pending);
        _pending.clear();
        for (auto& f : due) f();
    }
    // Until nothing is left, within a bound.
    void Settle() {
        // Each round may queue another; the limit of 16 stops a chain that keeps feeding itself.
        for (int i = 0; i < 16 && !_pending.empty(); ++i) Update();
    }
    bool Idle() const { return _pending.empty(); }

private:
    void Later(std::function<void()> f) { _pending.push_back(std::move(f)); }
    std::vector<std::function<void()>> _pending;
};

}  // namespace game::testing
