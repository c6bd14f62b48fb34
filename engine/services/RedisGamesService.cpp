/*
 * Shares scores between players through a Redis server, with the local service as the store behind
 * it. The main thread queues jobs; one worker thread owns the connection, runs the jobs in order
 * and queues results, which Update hands to the waiting callbacks on the main thread. The mutex
 * guards both queues and the stop state, and is released during network calls. A load the server
 * does not answer goes to the local service instead. A score is first recorded locally with an
 * outbox row, which is removed once the server has taken the report.
 */
#include "engine/services/RedisGamesService.h"

#include <arpa/inet.h>
#include <hiredis/hiredis.h>
#include <pthread.h>
#include <signal.h>
#include <sys/time.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/log/Log.h"
#include "engine/services/ScorePeriod.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// A hash from player id to shown name. Connect writes this player's entry, and the friends list is
// read from it.
constexpr const char* PlayersKey = "swellbound:players";
constexpr const char* BoardPrefix = "swellbound:board:";
// Sorted-set scores are doubles: integers beyond this lose their last digits.
constexpr std::int64_t MaxExactValue = std::int64_t{1} << 53;
// The periods' sets outlive their period by a day, so that a late report still lands.
constexpr std::int64_t DaySetLifetime = 2 * ScorePeriod::SecondsPerDay;
// The lifetime counts from the latest report sent. If that came in the first second of a week, the
// set still lasts a day beyond the week's seven.
constexpr std::int64_t WeekSetLifetime = 8 * ScorePeriod::SecondsPerDay;
constexpr std::size_t MaxNameBytes = 40;

// With ScorePeriod::Day(time) at 20000, the board "waves" gets the prefix, then "waves:day:20000";
// the all-time key has no suffix. Reports pass the time they were made and loads pass the present,
// so a report sent late lands in its own day and not in today's set.
std::string BoardKey(const std::string& boardId, Leaderboard::TimeScope scope, std::int64_t time) {
    std::string key = BoardPrefix + boardId;
    switch (scope) {
        case Leaderboard::TimeScope::Today:
            return key + ":day:" + std::to_string(ScorePeriod::Day(time));
        case Leaderboard::TimeScope::Week:
            return key + ":week:" + std::to_string(ScorePeriod::Week(time));
        case Leaderboard::TimeScope::AllTime:
            break;
    }
    return key;
}

// tv_usec must stay below one million, so whole seconds are split off: 1500 ms becomes 1 s and
// 500000 us.
timeval ToTimeval(std::chrono::milliseconds ms) {
    timeval tv{};
    tv.tv_sec = static_cast<time_t>(ms.count() / 1000);
    tv.tv_usec = static_cast<suseconds_t>((ms.count() % 1000) * 1000);
    return tv;
}

// Takes dotted labels of 1 to 63 characters, which also lets an IPv4 address through. The loop
// runs once more when start equals the size, so the empty label after a trailing dot, as in
// "host.", is seen and refused.
bool ValidHostName(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    std::size_t start = 0;
    while (start <= host.size()) {
        std::size_t end = host.find('.', start);
        if (end == std::string_view::npos) end = host.size();
        std::string_view label = host.substr(start, end - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-')
            return false;
        for (char c : label)
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '-'))
                return false;
        start = end + 1;
    }
    return true;
}

// A value the server sent for a sorted-set member: a whole number the game can have reported.
std::optional<std::int64_t> ParseValue(const char* text) {
    if (!text || !*text) return std::nullopt;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it, so an old ERANGE would otherwise
    // reject a good number.
    errno = 0;
    double v = std::strtod(text, &end);
    // Refuses text such as "12.5", "inf" or "7x". The bound also keeps the cast below in range,
    // since converting a double too large for the integer is undefined.
    if (*end != '\0' || errno == ERANGE || !std::isfinite(v) || v != std::floor(v) ||
        std::fabs(v) > static_cast<double>(MaxExactValue))
        return std::nullopt;
    return static_cast<std::int64_t>(v);
}

// A name from the server as the game shows it: no control characters, at most MaxNameBytes
// bytes, never cut inside a character.
std::string CleanName(std::string_view raw) {
    std::string name;
    for (char c : raw) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) continue;
        name += c;
    }
    if (name.size() > MaxNameBytes) {
        // A UTF-8 continuation byte has the top bits 10. With 39 plain bytes and then a two-byte
        // character, byte 40 is a continuation, so the cut moves back to 39 and the whole
        // character goes.
        std::size_t cut = MaxNameBytes;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xc0) == 0x80) --cut;
        name.resize(cut);
    }
    return name;
}

// unique_ptr does not call its deleter on null, which is what a command returns when the
// connection fails.
struct ReplyDeleter {
    void operator()(redisReply* reply) const { freeReplyObject(reply); }
};
using Reply = std::unique_ptr<redisReply, ReplyDeleter>;

// The lengths are passed along, so a name with spaces or a zero byte stays one argument. The views
// need to last just for this blocking call, which lets callers pass temporaries such as
// std::to_string results.
Reply Command(redisContext* context, std::initializer_list<std::string_view> words) {
    std::vector<const char*> argv;
    std::vector<std::size_t> lengths;
    for (std::string_view w : words) {
        argv.push_back(w.data());
        lengths.push_back(w.size());
    }
    return Reply(static_cast<redisReply*>(
        redisCommandArgv(context, static_cast<int>(argv.size()), argv.data(), lengths.data())));
}

}  // namespace

std::string RedisAddress::Shown() const {
    std::string host = Host.find(':') != std::string::npos ? "[" + Host + "]" : Host;
    return "redis://" + host + ":" + std::to_string(Port);
}

// On failure problem holds a full message quoting at most the first 80 bytes of the input; on
// success it is left untouched.
std::optional<RedisAddress> RedisAddress::Parse(std::string_view text, std::string& problem) {
    constexpr std::string_view Scheme = "redis://";
    const std::string form = "redis://HOST:PORT, for example redis://127.0.0.1:6379";
    std::string shown(text.substr(0, 80));
    if (text.size() > 80) shown += "...";
    auto fail = [&](const std::string& why) {
        problem = "'" + shown + "' " + why;
        return std::nullopt;
    };
    if (!text.starts_with(Scheme)) return fail("is not an address of the form " + form);
    std::string_view rest = text.substr(Scheme.size());
    RedisAddress address;
    std::string_view port;
    // The brackets mark where an IPv6 host ends, since it has colons of its own. The size test
    // comes before rest[close + 1] so that "[::1]" without a port is not read past its end.
    if (rest.starts_with('[')) {
        std::size_t close = rest.find(']');
        if (close == std::string_view::npos || close + 1 >= rest.size() || rest[close + 1] != ':')
            return fail("is not an address of the form " + form);
        address.Host = std::string(rest.substr(1, close - 1));
        in6_addr ignored{};
        if (inet_pton(AF_INET6, address.Host.c_str(), &ignored) != 1)
            return fail("does not hold a valid IPv6 address between [ and ]");
        port = rest.substr(close + 2);
    } else {
        // Splitting at the last colon turns an unbracketed "::1:6379" into the host "::1", which
        // ValidHostName then refuses for its colons.
        std::size_t colon = rest.rfind(':');
        if (colon == std::string_view::npos) return fail("has no port: write it as " + form);
        address.Host = std::string(rest.substr(0, colon));
        if (!ValidHostName(address.Host))
            return fail("does not name a valid host (letters, digits, '-' and '.' only): write " +
                        form);
        port = rest.substr(colon + 1);
    }
    int value = 0;
    // Five digits at most keep stoi from overflowing: "99999" is parsed and then fails the range
    // test. Signs, spaces and a trailing path such as "6379/0" are refused here.
    bool digits = !port.empty() && port.size() <= 5 &&
                  port.find_first_not_of("0123456789") == std::string_view::npos;
    if (digits) value = std::stoi(std::string(port));
    if (!digits || value < 1 || value > 65535)
        return fail("has no valid port: it must be a number from 1 to 65535");
    address.Port = value;
    return address;
}

RedisGamesService::RedisGamesService(RedisAddress address, std::unique_ptr<LocalGamesService> local)
    : RedisGamesService(std::move(address), std::move(local), Timing{}) {}

// No thread or connection is made here; the worker begins with the first successful sign-in.
RedisGamesService::RedisGamesService(RedisAddress address, std::unique_ptr<LocalGamesService> local,
                                     Timing timing)
    : _address(std::move(address)), _local(std::move(local)), _timing(timing) {
    _results.reserve(16);
    _delivering.reserve(16);
    _waiting.reserve(16);
}

// The stop flag is set under the mutex so that the worker cannot miss it between testing and
// waiting. The join has to finish before the members go, as the worker uses them. Reports sent
// during closing are not delivered back, so their outbox rows remain and go again next session.
RedisGamesService::~RedisGamesService() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
        _closeDeadline = Clock::now() + _timing.CloseGrace;
    }
    _wake.notify_all();
    if (_worker.joinable()) _worker.join();
}

void RedisGamesService::Activate(bool debugLogging) {
    _debugLogging = debugLogging;
    _local->Activate(debugLogging);
    if (debugLogging) Log::Info("games service: shared boards on %s", _address.Shown().c_str());
}

// The id and name are copied before the thread starts, which lets the worker read them without the
// lock. They must not change afterwards. A second sign-in finds the worker already running.
void RedisGamesService::Start() {
    if (_started) return;
    _started = true;
    _playerId = _local->LocalPlayerId();
    _playerName = CleanName(_local->LocalPlayerName());
    _worker = std::thread([this] { Run(); });
}

void RedisGamesService::SignIn(DoneCallback done) {
    // The local service calls this from its own Update, so the worker starts on the main thread
    // and before the caller's done runs.
    _local->SignIn([this, done = std::move(done)](bool ok) {
        if (ok) {
            Start();
            // Reports an earlier session could not send.
            SendWaitingReports();
        }
        if (done) done(ok);
    });
}

// The notice is given after the lock is released, so the woken worker does not at once block on
// it.
void RedisGamesService::Enqueue(Job job) {
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back(std::move(job));
    }
    _wake.notify_one();
}

// Queues a job for each outbox row that is not already on its way. _inFlight holds those ids until
// Deliver sees the result, so calling this again after every score or reconnection does not queue
// a row twice.
void RedisGamesService::SendWaitingReports() {
    for (LocalGamesService::PendingReport& report : _local->Pending()) {
        if (!_inFlight.insert(report.Id).second) continue;
        Job job;
        job.Kind = JobKind::Report;
        for (auto scope : {Leaderboard::TimeScope::AllTime, Leaderboard::TimeScope::Today,
                           Leaderboard::TimeScope::Week}) {
            std::int64_t lifetime = scope == Leaderboard::TimeScope::Today  ? DaySetLifetime
                                    : scope == Leaderboard::TimeScope::Week ? WeekSetLifetime
                                                                            : 0;
            job.Keys.emplace_back(BoardKey(report.BoardId, scope, report.Time), lifetime);
        }
        // The report is moved last because the keys above are built from its board and time.
        job.Report = std::move(report);
        Enqueue(std::move(job));
    }
}

// The worker gets copies of what it needs, while the board pointer stays in _waiting on the main
// thread and is found again by ticket. The caller must keep the board alive until done is called.
void RedisGamesService::LoadScores(Leaderboard& board, DoneCallback done) {
    if (!SignedIn()) return _local->LoadScores(board, std::move(done));
    Job job;
    job.Kind = JobKind::Scores;
    job.Ticket = _nextTicket++;
    job.BoardId = board.Id;
    job.Time = board.Time;
    job.Users = board.Users;
    job.Keys.emplace_back(BoardKey(board.Id, board.Time, _local->Now()), 0);
    _waiting.push_back({job.Ticket, &board, std::move(done), {}});
    Enqueue(std::move(job));
}

void RedisGamesService::ReportScore(const std::string& boardId, std::int64_t value,
                                    DoneCallback done) {
    if (!SignedIn()) return _local->ReportScore(boardId, value, std::move(done));
    // A value past 2^53 either way could be rounded by the server, so it is recorded without an
    // outbox row and stays on this machine.
    const bool exact = value >= -MaxExactValue && value <= MaxExactValue;
    std::optional<std::int64_t> id = _local->Record(boardId, value, _local->Now(), exact);
    if (id && !exact)
        Log::Warning(
            "games service: %lld is too large for the shared board %s; kept on this "
            "machine only",
            static_cast<long long>(value), boardId.c_str());
    if (id && exact) SendWaitingReports();
    // done tells whether the score was kept locally; it does not wait for the server.
    _local->Post([ok = id.has_value(), done = std::move(done)] {
        if (done) done(ok);
    });
}

void RedisGamesService::LoadFriends(FriendsCallback done) {
    if (!SignedIn()) return _local->LoadFriends(std::move(done));
    Job job;
    job.Kind = JobKind::Friends;
    job.Ticket = _nextTicket++;
    _waiting.push_back({job.Ticket, nullptr, {}, std::move(done)});
    Enqueue(std::move(job));
}

void RedisGamesService::LoadAchievements(AchievementsCallback done) {
    // Achievements follow the player's own bests, which this machine holds in full.
    _local->LoadAchievements(std::move(done));
}

// Results are swapped out under the lock and delivered after it is released, because callbacks may
// start new jobs and Enqueue takes the same lock. The local Update comes last, so a load that
// Deliver passes to the local service is answered in this same call.
void RedisGamesService::Update() {
    {
        std::lock_guard lock(_mutex);
        if (!_results.empty()) _delivering.swap(_results);
    }
    for (Result& result : _delivering) Deliver(result);
    _delivering.clear();
    _local->Update();
}

// Handles a connection notice, a report's outcome or a load's answer, in the order the worker
// queued them. A failed report has thus left _inFlight before a later notice of reconnection sends
// the waiting rows again.
void RedisGamesService::Deliver(Result& result) {
    if (result.IsChange) {
        const bool wasReachable = _reachable;
        _reachable = result.Reachable;
        if (!result.Reachable) {
            Log::Warning(
                "games service: cannot reach %s (%s); playing on the local service until it is "
                "back",
                _address.Shown().c_str(), result.Problem.c_str());
        } else {
            std::size_t waiting = _local->Pending().size();
            // The first notice of a session is not a return, so a first connection is logged just
            // when debugging.
            if (_announced && !wasReachable)
                Log::Info("games service: %s is back; sending %zu waiting score(s)",
                          _address.Shown().c_str(), waiting);
            else if (_debugLogging)
                Log::Info("games service: connected to %s", _address.Shown().c_str());
            SendWaitingReports();
        }
        _announced = true;
        return;
    }
    if (result.Kind == JobKind::Report) {
        // The id is released whatever the outcome. Otherwise a refused row would be skipped by
        // later sends, and so would a new row if SQLite used a deleted id again.
        _inFlight.erase(result.ReportId);
        // Kept when the server did not take it: it goes again when the server is back.
        if (result.Answer == Outcome::Done) _local->RemovePending(result.ReportId);
        return;
    }
    auto it = std::find_if(_waiting.begin(), _waiting.end(),
                           [&](const Waiting& w) { return w.Ticket == result.Ticket; });
    if (it == _waiting.end()) return;
    // Taken out of the list before any callback runs, since a callback may start another load and
    // grow _waiting, which would invalidate the iterator.
    Waiting waiting = std::move(*it);
    _waiting.erase(it);
    if (result.Kind == JobKind::Scores) {
        // A refusal falls back to the local service just as a lost connection does, and done then
        // reports how the local load went.
        if (result.Answer != Outcome::Done)
            return _local->LoadScores(*waiting.Board, std::move(waiting.Done));
        waiting.Board->LocalUserScore = std::move(result.LocalUserScore);
        waiting.Board->Scores = std::move(result.Scores);
        if (waiting.Done) waiting.Done(true);
    } else {
        if (result.Answer != Outcome::Done)
            return _local->LoadFriends(std::move(waiting.FriendsDone));
        // Each load replaces the same member, so a pointer handed out earlier sees the new list,
        // and references into the old one are no longer valid.
        _friends = std::move(result.Friends);
        if (waiting.FriendsDone) waiting.FriendsDone(&_friends);
    }
}

// Runs on the worker thread. It counts as connected once the timeouts are set and the player is
// registered, so a server that refuses the HSET is treated as out of reach and tried again later.
bool RedisGamesService::Connect(std::string& problem) {
    Disconnect();
    _context = redisConnectWithTimeout(_address.Host.c_str(), _address.Port,
                                       ToTimeval(_timing.ConnectTimeout));
    if (!_context || _context->err) {
        // The message lives inside the context, so it is copied before Disconnect frees it.
        problem = _context ? _context->errstr : "out of memory";
        Disconnect();
        return false;
    }
    if (redisSetTimeout(_context, ToTimeval(_timing.CommandTimeout)) != REDIS_OK) {
        problem = _context->errstr;
        Disconnect();
        return false;
    }
    // Registering makes the player a friend of everyone else on this server.
    Reply reply = Command(_context, {"HSET", PlayersKey, _playerId, _playerName});
    if (!reply || reply->type == REDIS_REPLY_ERROR) {
        problem = !reply ? std::string(_context->errstr) : std::string(reply->str, reply->len);
        Disconnect();
        return false;
    }
    return true;
}

// The null pointer is what Run takes as having no connection.
void RedisGamesService::Disconnect() {
    if (_context) redisFree(_context);
    _context = nullptr;
}

// Runs on the worker thread without the lock, so it may touch the job, the result, the connection
// and the fixed player id and name, but not the queues.
RedisGamesService::Outcome RedisGamesService::Execute(const Job& job, Result& result,
                                                      std::string& problem) {
    // A missing reply is a lost connection; an error reply is the server refusing.
    auto check = [&](const Reply& reply, int type) {
        if (!reply) {
            problem = _context->errstr[0] ? _context->errstr : "the connection was lost";
            return Outcome::Unreachable;
        }
        if (reply->type == REDIS_REPLY_ERROR) {
            problem = std::string(reply->str, reply->len);
            return Outcome::Refused;
        }
        // A type of -1 accepts any reply that is not an error. Otherwise an unexpected type counts
        // as a refusal, which leaves the connection open.
        return reply->type == type || type < 0 ? Outcome::Done : Outcome::Refused;
    };
    auto players = [&](std::vector<GamesFriend>& out) {
        Reply reply = Command(_context, {"HGETALL", PlayersKey});
        Outcome o = check(reply, REDIS_REPLY_ARRAY);
        if (o != Outcome::Done) return o;
        // The reply is a flat list of id, name, id, name, so four elements are read at 0 and 2.
        // The bound i + 1 drops an unpaired last element.
        for (std::size_t i = 0; i + 1 < reply->elements; i += 2) {
            const redisReply* id = reply->element[i];
            const redisReply* name = reply->element[i + 1];
            if (id->type != REDIS_REPLY_STRING || name->type != REDIS_REPLY_STRING) continue;
            out.push_back(
                {std::string(id->str, id->len), CleanName(std::string_view(name->str, name->len))});
        }
        return Outcome::Done;
    };

    switch (job.Kind) {
        case JobKind::Report: {
            const std::string value = std::to_string(job.Report.Value);
            for (const auto& [key, lifetime] : job.Keys) {
                // GT keeps the better value, so a report sent twice does no harm.
                Outcome o = check(Command(_context, {"ZADD", key, "GT", value, _playerId}), -1);
                // EXPIRE runs after each write, so every accepted report renews the set's life.
                // The all-time set has a lifetime of 0 and does not expire.
                if (o == Outcome::Done && lifetime > 0)
                    o = check(Command(_context, {"EXPIRE", key, std::to_string(lifetime)}), -1);
                // Stopping between keys leaves the report in the outbox. The next send goes
                // through all the keys again, and GT leaves those already written as they were.
                if (o != Outcome::Done) return o;
            }
            return Outcome::Done;
        }
        case JobKind::Friends: {
            Outcome o = players(result.Friends);
            // Connect registers this player in the same hash, so the player's own entry has to be
            // taken out of the friends.
            std::erase_if(result.Friends, [&](const GamesFriend& f) { return f.Id == _playerId; });
            return o;
        }
        case JobKind::Scores: {
            const std::string& key = job.Keys.front().first;
            // Both ends of the range are included, so 0 to 99 gives the top 100. Members and
            // scores alternate in the reply.
            Reply range = Command(
                _context, {"ZREVRANGE", key, "0", std::to_string(LocalGamesService::MaxEntries - 1),
                           "WITHSCORES"});
            Outcome o = check(range, REDIS_REPLY_ARRAY);
            if (o != Outcome::Done) return o;
            // Asked for separately because the player may stand below the top 100. A nil reply
            // means no score yet and is not an error, so any type is accepted.
            Reply mine = Command(_context, {"ZSCORE", key, _playerId});
            if ((o = check(mine, -1)) != Outcome::Done) return o;
            if (mine->type == REDIS_REPLY_STRING)
                if (auto v = ParseValue(mine->str)) result.LocalUserScore = {_playerId, *v};
            std::vector<GamesFriend> registered;
            if (job.Users == Leaderboard::UserScope::FriendsOnly &&
                (o = players(registered)) != Outcome::Done)
                return o;
            for (std::size_t i = 0; i + 1 < range->elements; i += 2) {
                const redisReply* member = range->element[i];
                const redisReply* score = range->element[i + 1];
                if (member->type != REDIS_REPLY_STRING || score->type != REDIS_REPLY_STRING)
                    continue;
                std::optional<std::int64_t> v = ParseValue(score->str);
                if (!v) continue;
                std::string id(member->str, member->len);
                // The player is kept whether or not the hash lists them. Filtering follows the cut
                // to the top entries, so a friends board may hold fewer than MaxEntries even when
                // more friends have scores further down.
                if (job.Users == Leaderboard::UserScope::FriendsOnly && id != _playerId &&
                    std::none_of(registered.begin(), registered.end(),
                                 [&](const GamesFriend& f) { return f.Id == id; }))
                    continue;
                result.Scores.push_back({std::move(id), *v});
            }
            return Outcome::Done;
        }
    }
    return Outcome::Refused;
}

void RedisGamesService::Run() {
    // A write to a server that has gone raises SIGPIPE in this thread; the write's error is
    // enough.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);

    std::unique_lock lock(_mutex);
    auto postChange = [&](bool reachable, std::string problem) {
        // Posts a notice when the state differs from the last one reported, so repeated failed
        // attempts give one warning and not one each. It appends to _results and must be called
        // with the lock held.
        if (_reported == reachable) return;
        _reported = reachable;
        Result change;
        change.IsChange = true;
        change.Reachable = reachable;
        change.Problem = std::move(problem);
        _results.push_back(std::move(change));
    };
    for (;;) {
        const auto now = Clock::now();
        // A pass does at most one connection attempt and one job. With neither to do, the worker
        // sleeps until a job or stop arrives, or until the next attempt when it is not connected.
        const bool retryDue = !_context && now >= _nextAttempt;
        if (_stop) {
            // Closing: the reports still queued may go while the server answers and time
            // remains; everything else is dropped (the reports are kept on this machine).
            std::erase_if(_jobs, [](const Job& j) { return j.Kind != JobKind::Report; });
            // While closing, a missing connection is retried just if its attempt is already due;
            // waiting out the interval would hold up the destructor's join.
            if (_jobs.empty() || now >= _closeDeadline || (!_context && !retryDue)) break;
        } else if (_jobs.empty() && !retryDue) {
            auto woken = [&] { return _stop || !_jobs.empty(); };
            if (_context)
                _wake.wait(lock, woken);
            else
                _wake.wait_until(lock, _nextAttempt, woken);
            continue;
        }
        // Stays empty on a pass that is here just to reconnect.
        std::optional<Job> job;
        if (!_jobs.empty()) {
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        // Connecting and commands can block up to their timeouts. Holding the lock through them
        // would stall the main thread in Enqueue and Update.
        lock.unlock();

        std::optional<std::pair<bool, std::string>> change;
        if (!_context && Clock::now() >= _nextAttempt) {
            std::string problem;
            if (Connect(problem)) {
                change = {true, {}};
            } else {
                change = {false, problem};
                _nextAttempt = Clock::now() + _timing.RetryInterval;
            }
        }
        Result result;
        if (job) {
            result.Ticket = job->Ticket;
            result.Kind = job->Kind;
            result.ReportId = job->Report.Id;
            // No attempt was due or it failed, so the job is answered at once. If the server
            // failed at 0 s and the interval is 10 s, a load at 5 s goes to the local service
            // without waiting.
            if (!_context) {
                result.Answer = Outcome::Unreachable;
            } else {
                std::string problem;
                result.Answer = Execute(*job, result, problem);
                if (result.Answer == Outcome::Unreachable) {
                    Disconnect();
                    // A server that restarted takes a new connection at once; one that is gone
                    // is tried again after the interval.
                    _nextAttempt = Clock::now();
                    // Replaces a good notice from this same pass, so a connection that was lost on
                    // its first job is not announced as back.
                    change = {false, problem};
                }
            }
        }

        lock.lock();
        // The notice goes ahead of the job's result. SendWaitingReports then still finds this
        // report in _inFlight and does not queue it a second time.
        if (change) postChange(change->first, std::move(change->second));
        if (job) _results.push_back(std::move(result));
    }
    // Results still queued are left undelivered; the connection belongs to this thread and is
    // closed here before the join returns.
    lock.unlock();
    Disconnect();
}

}  // namespace engine
