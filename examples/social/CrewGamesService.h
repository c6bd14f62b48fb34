// A games service kept in memory for a crew of sailors who already have scores on both boards:
// the local player signs in at once, reports raise their entries, loads hand back the boards
// best first, and every completion waits for the next Update(), as a real service's would.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/GamesService.h"

namespace examples {

// Each request queues its completion through Later, and Update runs the queue. Queued work
// captures this, so the service must outlive it.
class CrewGamesService : public engine::GamesService {
public:
    CrewGamesService() {
        // The ids tie these names to the board entries below. No board holds "crew-me" yet, so the
        // local player has no score until the first ReportScore.
        _friends = {{"crew-ana", "Ana"},
                    {"crew-ben", "Ben"},
                    {"crew-cora", "Cora"},
                    {"crew-dev", "Dev"},
                    {"crew-ezra", "Ezra"}};
        _boards["furthest_distance"] = {{"crew-ana", 1480},
                                        {"crew-ben", 960},
                                        {"crew-cora", 610},
                                        {"crew-dev", 355},
                                        {"crew-ezra", 120}};
        _boards["top_score"] = {{"crew-ana", 5230},
                                {"crew-ben", 3310},
                                {"crew-cora", 2050},
                                {"crew-dev", 990},
                                {"crew-ezra", 410}};
        _achievements = {
            {"first-glide", "First glide", "Glide off the crest of a wave", true},
            {"deep-dive", "Deep dive", "Dive under a wave and rise again", true},
            {"ghost-hunter", "Ghost hunter", "Overtake three ghosts in one run", false},
            {"long-haul", "Long haul", "Sail 1000 m in one run", false}};
    }

    void Activate(bool) override {}
    void SignIn(DoneCallback done) override {
        // The flag changes inside the queued step, so SignedIn stays false and the player's id and
        // name stay empty until the next Update.
        Later([this, done] {
            _signedIn = true;
            done(true);
        });
    }
    bool SignedIn() const override { return _signedIn; }
    std::string PlayerId() const override { return _signedIn ? "crew-me" : std::string(); }
    std::string PlayerName() const override { return _signedIn ? "Me" : std::string(); }
    // The board is captured by reference and filled during Update, so the caller has to keep it
    // alive until done is called.
    void LoadScores(engine::Leaderboard& board, DoneCallback done) override {
        Later([this, &board, done] {
            // The copy is taken when the step runs, so a score reported in the meantime is
            // included. An unknown id creates an empty board and still completes with true.
            std::vector<engine::LeaderboardEntry> entries = _boards[board.Id];
            std::sort(entries.begin(), entries.end(),
                      [](const auto& a, const auto& b) { return a.Value > b.Value; });
            // Clears the result of an earlier load, which would otherwise remain when the player
            // has no entry on this board.
            board.LocalUserScore.reset();
            for (const engine::LeaderboardEntry& e : entries)
                if (e.PlayerId == "crew-me") board.LocalUserScore = e;
            // Comes after the search for the local player, because the move empties entries.
            board.Scores = std::move(entries);
            done(true);
        });
    }
    // The entry changes at once and only the completion waits. A lower report never reduces it:
    // 300 after 500 leaves 500.
    void ReportScore(const std::string& boardId, std::int64_t value, DoneCallback done) override {
        std::vector<engine::LeaderboardEntry>& entries = _boards[boardId];
        auto mine = std::find_if(entries.begin(), entries.end(),
                                 [](const auto& e) { return e.PlayerId == "crew-me"; });
        if (mine == entries.end())
            entries.push_back({"crew-me", value});
        else
            mine->Value = std::max(mine->Value, value);
        Later([done] { done(true); });
    }
    void LoadFriends(FriendsCallback done) override {
        // Hands out a pointer to the service's own list, not a copy, so it is valid only while the
        // service exists.
        Later([this, done] { done(&_friends); });
    }
    void LoadAchievements(AchievementsCallback done) override {
        Later([this, done] { done(&_achievements); });
    }
    void Update() override {
        // The queue is moved out before it runs, so a callback that makes a new request adds to a
        // fresh list and waits for the next Update instead of changing the list being walked. The
        // clear matters because a moved-from vector has no guaranteed contents.
        std::vector<std::function<void()>> due = std::move(_pending);
        _pending.clear();
        for (auto& f : due) f();
    }

private:
    void Later(std::function<void()> f) { _pending.push_back(std::move(f)); }

    bool _signedIn = false;
    std::vector<engine::GamesFriend> _friends;
    std::map<std::string, std::vector<engine::LeaderboardEntry>> _boards;
    std::vector<engine::GamesAchievement> _achievements;
    std::vector<std::function<void()>> _pending;
};

}  // namespace examples
