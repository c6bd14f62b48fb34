// The games service shared by a group of players through a Redis server: boards are sorted sets,
// every player registered on the server is a friend. The local service stands in while the
// server cannot be reached, and keeps every report until the server has taken it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/services/GamesService.h"
#include "engine/services/LocalGamesService.h"

struct redisContext;

namespace engine {

// "redis://HOST:PORT": a host name, an IPv4 address or an [IPv6] address, and a port 1-65535.
struct RedisAddress {
    std::string Host;
    int Port = 0;

    // The address as written, for messages.
    std::string Shown() const;
    // Nothing, with `problem` set to one line, when the text is not such an address.
    static std::optional<RedisAddress> Parse(std::string_view text, std::string& problem);
};

class RedisGamesService : public GamesService {
public:
    struct Timing {
        // How long a connection attempt and each command may take.
        std::chrono::milliseconds ConnectTimeout{1000};
        std::chrono::milliseconds CommandTimeout{1000};
        // How often the server is tried again while it is away.
        std::chrono::milliseconds RetryInterval{5000};
        // How long closing may spend sending the reports that are still waiting.
        std::chrono::milliseconds CloseGrace{1000};
    };

    RedisGamesService(RedisAddress address, std::unique_ptr<LocalGamesService> local);
    RedisGamesService(RedisAddress address, std::unique_ptr<LocalGamesService> local,
                      Timing timing);
    ~RedisGamesService() override;
    RedisGamesService(const RedisGamesService&) = delete;
    RedisGamesService& operator=(const RedisGamesService&) = delete;

    void Activate(bool debugLogging) override;
    void SignIn(DoneCallback done) override;
    bool SignedIn() const override { return _local->SignedIn(); }
    std::string PlayerId() const override { return _local->PlayerId(); }
    std::string PlayerName() const override { return _local->PlayerName(); }
    void LoadScores(Leaderboard& board, DoneCallback done) override;
    void ReportScore(const std::string& boardId, std::int64_t value, DoneCallback done) override;
    void LoadFriends(FriendsCallback done) override;
    void LoadAchievements(AchievementsCallback done) override;
    void Update() override;

    // Whether the last word from the server was an answer (main thread; changes at Update()).
    bool Reachable() const { return _reachable; }
    // Reports kept locally and not yet taken by the server.
    std::size_t WaitingReports() { return _local->Pending().size(); }
    LocalGamesService& Local() { return *_local; }

private:
    enum class JobKind { Scores, Report, Friends };
    struct Job {
        JobKind Kind = JobKind::Scores;
        std::uint64_t Ticket = 0;
        std::string BoardId;
        Leaderboard::TimeScope Time = Leaderboard::TimeScope::AllTime;
        Leaderboard::UserScope Users = Leaderboard::UserScope::Global;
        // The sorted sets it reads (the first) or writes (all, the periods' with their lifetime).
        std::vector<std::pair<std::string, std::int64_t>> Keys;
        LocalGamesService::PendingReport Report;
    };
    enum class Outcome { Done, Unreachable, Refused };
    // A job's answer, or (IsChange) a change of the server's state seen by the worker; both go to
    // the main thread in the order they happened.
    struct Result {
        bool IsChange = false;
        bool Reachable = false;
        std::string Problem;
        std::uint64_t Ticket = 0;
        JobKind Kind = JobKind::Scores;
        Outcome Answer = Outcome::Done;
        std::int64_t ReportId = 0;
        std::optional<LeaderboardEntry> LocalUserScore;
        std::vector<LeaderboardEntry> Scores;
        std::vector<GamesFriend> Friends;
    };
    struct Waiting {
        std::uint64_t Ticket = 0;
        Leaderboard* Board = nullptr;
        DoneCallback Done;
        FriendsCallback FriendsDone;
    };

    void Start();
    void Enqueue(Job job);
    void SendWaitingReports();
    void Deliver(Result& result);
    void Run();
    bool Connect(std::string& problem);
    void Disconnect();
    // Runs one job on the worker; Unreachable drops the connection.
    Outcome Execute(const Job& job, Result& result, std::string& problem);

    RedisAddress _address;
    std::unique_ptr<LocalGamesService> _local;
    Timing _timing;
    bool _debugLogging = false;
    bool _reachable = false;
    bool _announced = false;
    std::uint64_t _nextTicket = 1;
    std::vector<Waiting> _waiting;
    std::set<std::int64_t> _inFlight;
    std::vector<GamesFriend> _friends;

    // Shared with the worker under _mutex.
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Job> _jobs;
    std::vector<Result> _results;
    bool _stop = false;
    std::chrono::steady_clock::time_point _closeDeadline{};
    bool _started = false;
    std::string _playerId;
    std::string _playerName;
    // Taken by Update() while the worker holds none of it.
    std::vector<Result> _delivering;

    // The worker's own.
    redisContext* _context = nullptr;
    std::optional<bool> _reported;
    std::chrono::steady_clock::time_point _nextAttempt{};
    std::thread _worker;
};

}  // namespace engine
