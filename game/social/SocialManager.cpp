/*
 * Signs in to the games service, brings the stored bests and the boards into step, and picks
 * ghosts from the result. The chain runs from OnFirstFrame through sign-in, the two board loads
 * and the friends list, with each step started by the completion of the one before. GetGhostData
 * reads whatever the chain has left so far, so it also works before or without it. Completions
 * that touch the manager go through Guarded, which drops them once it is gone.
 */
#include "game/social/SocialManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/log/Log.h"
#include "game/framework/EventManager.h"
#include "game/framework/Events.h"
#include "game/framework/LocalDataHelper.h"
#include "game/localization/Localization.h"
#include "game/localization/LocalizationManager.h"

namespace game {

namespace {

// Whether value lies in [score + min, score + max], without overflowing on any board value.
bool InWindow(std::int64_t value, std::int64_t score, int min, int max) {
    // Ruling out smaller values first keeps the unsigned difference below from wrapping. With
    // score 500, min 20 and max 1000, values from 520 to 1500 pass. A negative min would turn into
    // a huge bound in the cast.
    if (value < score) return false;
    const std::uint64_t ahead =
        static_cast<std::uint64_t>(value) - static_cast<std::uint64_t>(score);
    return ahead >= static_cast<std::uint64_t>(min) && ahead <= static_cast<std::uint64_t>(max);
}

// A board value as a stored distance: values beyond the stored range are held at its ends.
int AsStoredInt(std::int64_t value) {
    // Clamped while still 64 bits wide, as a plain cast could turn a huge board value into a
    // negative distance.
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

void LogReport(const char* board, std::int64_t value, bool success) {
    engine::Log::Debug("social: reported %lld to %s: %s", static_cast<long long>(value), board,
                       success ? "done" : "failed");
}

}  // namespace

template <typename F>
auto SocialManager::Guarded(F f) {
    // The weak pointer expires with _self when the manager is destroyed, so f, which may hold
    // this, is then not run. The captured _boards keeps alive the boards a pending load still
    // writes to.
    return [alive = std::weak_ptr<SocialManager*>(_self), boards = _boards,
            f = std::move(f)](auto&&... args) {
        if (!alive.expired()) f(std::forward<decltype(args)>(args)...);
    };
}

SocialManager::~SocialManager() {
    // A newer manager may have taken Instance already; its entry must stay.
    if (Instance == this) Instance = nullptr;
}

void SocialManager::OnCreate() {
    Instance = this;
    // Needed before the first Guarded call: a completion made from an empty _self would count as
    // expired and be dropped.
    _self = std::make_shared<SocialManager*>(this);
    BaseComponent::OnCreate();
    if (!Now) Now = [] { return Clock::now(); };
    if (Service) Service->Activate(ServiceDebugLogging);
    // The ids are copied once, so the settings must be filled in before OnCreate. ReportScore
    // reads the settings themselves, and a later change would split loads from reports.
    _boards->Distance.Id = DistanceLeaderboardId;
    _boards->Score.Id = ScoreLeaderboardId;
    for (engine::Leaderboard* board : {&_boards->Distance, &_boards->Score}) {
        board->Time = engine::Leaderboard::TimeScope::AllTime;
        board->Users = engine::Leaderboard::UserScope::FriendsOnly;
    }
    // The ghost's name is copied in while a run plays; room for it is made now.
    CurrentGhostData.PlayerName.reserve(64);
}

void SocialManager::OnFirstFrame() {
    InitSocial();
}

void SocialManager::InitSocial() {
    // Stays up until the chain ends: at the friends' answer, at a failed or skipped sign-in, or
    // when LoadAchievements finishes.
    initializing = true;
    Authenticate();
}

bool SocialManager::Authenticated() const {
    return Service && Service->SignedIn();
}

void SocialManager::Authenticate() {
    // One failed sign-in sets cancelledAuthentication, and no method here clears it, so a later
    // InitSocial ends at this point.
    if (!Service || cancelledAuthentication) {
        initializing = false;
        return;
    }
    if (Service->SignedIn()) {
        OnSignIn(true);
        return;
    }
    Service->SignIn(Guarded([this](bool success) { OnSignIn(success); }));
}

void SocialManager::OnSignIn(bool success) {
    if (!success) {
        engine::Log::Info("social: sign-in did not succeed; playing without the games service");
        cancelledAuthentication = true;
        initializing = false;
        return;
    }
    // Stored before the event fires, so a listener can already read PlayerId().
    _playerId = Service->PlayerId();
    _playerName = Service->PlayerName();
    EventManager::Global()->Fire(Events::Social::Authenticated);
    LoadLeaderboards();
}

void SocialManager::LoadLeaderboards() {
    const Clock::time_point now = Now();
    // The min() test has to come first, since subtracting min() from a real time would overflow. A
    // clock that reads earlier than the last load counts as stale. Loaded at minute 0, the boards
    // are reused at minute 14 and loaded again at minute 15.
    if (LeaderboardLoadedTime != Clock::time_point::min() && now >= LeaderboardLoadedTime &&
        now - LeaderboardLoadedTime < Constants::Social::LeaderboardReloadInterval) {
        OnScoresLoaded();
        return;
    }
    // Stamped at the request, not at the answer, so a call made while the loads are pending does
    // not start them again. A failed load waits out the interval as well.
    LeaderboardLoadedTime = now;
    // Each board's completion runs the whole scores-loaded step.
    Service->LoadScores(_boards->Distance, Guarded([this](bool) { OnScoresLoaded(); }));
    Service->LoadScores(_boards->Score, Guarded([this](bool) { OnScoresLoaded(); }));
}

void SocialManager::OnScoresLoaded() {
    // The merge must precede the report. With 800 stored and 1200 on the board, the store rises to
    // 1200 and no distance is sent; with 1500 stored, the store stays and 1500 is sent.
    UpdateLocalScore();
    ReportScore();
    if (!Service) return;
    Service->LoadFriends(
        Guarded([this](const std::vector<engine::GamesFriend>* friends) { OnFriends(friends); }));
}

void SocialManager::UpdateLocalScore() {
    const std::optional<engine::LeaderboardEntry>& mine = _boards->Distance.LocalUserScore;
    // No entry on the board says nothing about the stored best, so that is left alone.
    if (!mine) return;
    LocalDataHelper::SetFurthestDistance(
        std::max(LocalDataHelper::FurthestDistance(), AsStoredInt(mine->Value)));
}

// A null list means the load gave none: Friends becomes absent and friend ghosts stop.
// FriendsLoaded runs after the list is stored, so its listener can read it.
void SocialManager::OnFriends(const std::vector<engine::GamesFriend>* friends) {
    if (friends)
        Friends = *friends;
    else
        Friends.reset();
    initializing = false;
    if (friends && FriendsLoaded) FriendsLoaded();
}

void SocialManager::ReportScore() {
    if (!Authenticated()) return;
    const std::int64_t furthest = LocalDataHelper::FurthestDistance();
    const std::optional<engine::LeaderboardEntry>& distance = _boards->Distance.LocalUserScore;
    if (!distance || distance->Value < furthest)
        Service->ReportScore(DistanceLeaderboardId, furthest, [furthest](bool success) {
            // Captures the number and not the manager, so it can run without Guarded after the
            // manager has gone.
            LogReport("the distance board", furthest, success);
        });
    const std::int64_t top = LocalDataHelper::TopScore();
    const std::optional<engine::LeaderboardEntry>& score = _boards->Score.LocalUserScore;
    if (!score || score->Value < top)
        Service->ReportScore(ScoreLeaderboardId, top,
                             [top](bool success) { LogReport("the score board", top, success); });
}

// Tries the player's own best, then board entries, then bots, and the first match wins. At 500
// metres with the default windows, a best or friend from 520 to 1500 is taken, a bot from 520 to
// 650. The result points to CurrentGhostData, which the next call may overwrite, or into the bot
// list.
const game::GhostData* SocialManager::GetGhostData(std::int64_t score) {
    const std::int64_t best = LocalDataHelper::FurthestDistance();
    if (InWindow(best, score, GhostMinScoreDelta, GhostMaxScoreDelta)) {
        CurrentGhostData.Score = best;
        CurrentGhostData.PlayerName = MeText();
        CurrentGhostData.IsMe = true;
        return &CurrentGhostData;
    }
    const std::optional<std::vector<engine::LeaderboardEntry>>& entries = _boards->Distance.Scores;
    if (Authenticated() && Friends && entries) {
        // Walked from the back, so the last entry inside the window wins; in a list ordered
        // highest first that is the nearest one ahead.
        for (auto it = entries->rbegin(); it != entries->rend(); ++it) {
            if (!InWindow(it->Value, score, GhostMinScoreDelta, GhostMaxScoreDelta)) continue;
            const std::string* name = GetPlayerName(it->PlayerId);
            // An entry with no known name is passed over and the search goes on.
            if (!name) continue;
            CurrentGhostData.Score = it->Value;
            CurrentGhostData.PlayerName = *name;
            CurrentGhostData.IsMe = false;
            return &CurrentGhostData;
        }
    }
    for (const game::GhostData& bot : GhostData)
        if (InWindow(bot.Score, score, GhostMinScoreDelta, GhostMaxBotScoreDelta)) return &bot;
    return nullptr;
}

const std::string* SocialManager::GetPlayerName(std::string_view playerId) const {
    // Before sign-in _playerId is empty; without the first test an empty id would be taken for the
    // local player.
    if (!_playerId.empty() && playerId == _playerId) return &MeText();
    if (Friends)
        for (const engine::GamesFriend& f : *Friends)
            if (f.Id == playerId) return &f.UserName;
    // The other results point into the texts, _playerName or Friends, so a new friends list makes
    // a friend's name pointer stale.
    return nullptr;
}

const std::string& SocialManager::MeText() const {
    const Localization* texts = LocalizationManager::TextsFor(Texts);
    return texts ? texts->Me : _playerName;
}

void SocialManager::ShowLeaderboard() {
    if (!Authenticated() || !OpenLeaderboard) return;
    if (!Service) {
        OpenLeaderboard();
        return;
    }
    // The screen shows the boards as they stand now, with the player's latest reports: a load of
    // its own, which leaves the timed reload and the steps after it alone.
    _boardsForScreen = 0;
    // Counts completions whether or not they succeeded, so a failed load still lets the screen
    // open. Testing for exactly 2 opens it once even if a second request leaves four completions
    // pending.
    auto loaded = [this](bool) {
        if (++_boardsForScreen == 2 && OpenLeaderboard) OpenLeaderboard();
    };
    Service->LoadScores(_boards->Distance, Guarded(loaded));
    Service->LoadScores(_boards->Score, Guarded(loaded));
}

void SocialManager::ShowAchievements() {
    if (!Authenticated()) return;
    // The screen does not wait for this load and may open with the list still empty.
    LoadAchievements();
    if (OpenAchievements) OpenAchievements();
}

void SocialManager::LoadAchievements() {
    // A list that has arrived is kept for the manager's life; an empty one is asked for again.
    if (!Achievements.empty() || !Service) {
        initializing = false;
        return;
    }
    Service->LoadAchievements(
        Guarded([this](const std::vector<engine::GamesAchievement>* achievements) {
            if (achievements) Achievements = *achievements;
            initializing = false;
        }));
}

}  // namespace game
