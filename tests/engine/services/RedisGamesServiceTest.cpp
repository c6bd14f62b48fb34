/*
 * Tests RedisGamesService against a real redis-server that each test starts on its own port and
 * can kill and restart. Every player is a service wrapped around a LocalGamesService with its own
 * file, so reports are stored locally and wait there until the server has them. Because the
 * network answers in its own time, helpers pump Update until a condition holds or five seconds
 * pass. Results are checked both through the service and by asking the server directly. The
 * address parser is tested at the end without a server.
 */
#include <gtest/gtest.h>
#include <hiredis/hiredis.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "engine/services/RedisGamesService.h"

namespace {

namespace fs = std::filesystem;
using engine::Leaderboard;
using engine::LocalGamesService;
using engine::RedisAddress;
using engine::RedisGamesService;
using namespace std::chrono_literals;

// Fills in what to ask for; LoadScores writes the answer into the same object.
Leaderboard Board(std::string id, Leaderboard::TimeScope time = Leaderboard::TimeScope::AllTime,
                  Leaderboard::UserScope users = Leaderboard::UserScope::Global) {
    Leaderboard board;
    board.Id = std::move(id);
    board.Time = time;
    board.Users = users;
    return board;
}

std::vector<std::string> g_logged;
void CaptureLog(engine::LogLevel, const char* line) {
    g_logged.emplace_back(line);
}

// Counts the lines that contain the text, not its occurrences: a line mentioning it twice adds
// one.
int Count(const std::string& text) {
    int n = 0;
    for (const auto& line : g_logged) n += line.find(text) != std::string::npos;
    return n;
}

// The first redis-server on PATH, or empty.
std::string RedisServerBinary() {
    const char* path = std::getenv("PATH");
    // An unset or empty PATH falls back to the usual folders.
    std::string dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    for (std::size_t start = 0; start <= dirs.size();) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string candidate = dirs.substr(start, end - start) + "/redis-server";
        // end > start skips empty entries such as the middle of "/a::/b". For the last entry end
        // is the string's length, so the next start lies past it and the loop stops.
        if (end > start && access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

int FreePort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, which asks the kernel to choose one. getsockname
    // then reads the choice back, and closing the socket lets another program bind it.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

// A redis-server of the test's own on a free port, keeping its data in the test's folder so that
// a restart finds what it had.
class RedisServer {
public:
    RedisServer(std::string binary, fs::path dir)
        : _binary(std::move(binary)), _dir(std::move(dir)) {
        // Chosen once per object, so a restarted server listens where the players' services
        // already look for it.
        _port = FreePort();
    }
    ~RedisServer() { Stop(); }

    bool Start() {
        _pid = fork();
        if (_pid == 0) {
            std::string port = std::to_string(_port);
            std::string dir = _dir.string();
            std::string log = (_dir / "redis.log").string();
            // The empty save setting turns snapshots off. The append-only file, synced on each
            // write, holds the data instead, so a score the server has acknowledged survives the
            // SIGKILL in Stop and is there after the next Start.
            execl(_binary.c_str(), _binary.c_str(), "--port", port.c_str(), "--bind", "127.0.0.1",
                  "--dir", dir.c_str(), "--logfile", log.c_str(), "--save", "", "--appendonly",
                  "yes", "--appendfsync", "always", static_cast<char*>(nullptr));
            // execl returns only when it fails. The child must end here, or a second copy of the
            // test program would run on.
            _exit(127);
        }
        // Ready once it answers a PING.
        for (auto until = std::chrono::steady_clock::now() + 10s;
             std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(20ms)) {
            // Each try makes a new connection, since one that was refused cannot be used again.
            redisContext* c = redisConnect("127.0.0.1", _port);
            bool ok = c && !c->err;
            if (ok) {
                auto* reply = static_cast<redisReply*>(redisCommand(c, "PING"));
                // A status reply is the PONG. An error reply, such as Redis gives while still
                // loading its data, counts as not ready yet.
                ok = reply && reply->type == REDIS_REPLY_STATUS;
                if (reply) freeReplyObject(reply);
            }
            if (c) redisFree(c);
            if (ok) return true;
        }
        return false;
    }
    // A kill: whatever the server had not written is gone, as when its machine goes down.
    void Stop() {
        // kill with 0 or -1 would signal a whole group of processes, so a server that is not
        // running must return here. This also lets the destructor follow an explicit Stop.
        if (_pid <= 0) return;
        kill(_pid, SIGKILL);
        // Waits until the process is really gone, so that a following Start finds the port and the
        // data files released.
        waitpid(_pid, nullptr, 0);
        _pid = -1;
    }
    int Port() const { return _port; }
    // The value a player holds on a sorted set, read straight from the server.
    std::string Score(const std::string& key, const std::string& member) const {
        redisContext* c = redisConnect("127.0.0.1", _port);
        // Three outcomes stay distinct: "unreachable" without a connection, "none" when the member
        // has no score, and otherwise the score as text, for example "500".
        std::string value = "unreachable";
        if (c && !c->err) {
            auto* reply = static_cast<redisReply*>(
                redisCommand(c, "ZSCORE %s %s", key.c_str(), member.c_str()));
            value = reply && reply->type == REDIS_REPLY_STRING ? reply->str : "none";
            if (reply) freeReplyObject(reply);
        }
        if (c) redisFree(c);
        return value;
    }

private:
    std::string _binary;
    fs::path _dir;
    int _port = 0;
    // -1 while no server runs.
    pid_t _pid = -1;
};

class RedisGamesServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string binary = RedisServerBinary();
        // Skipping leaves SetUp early with dir empty and server null; TearDown copes with both.
        if (binary.empty())
            GTEST_SKIP() << "redis-server is not installed (tools/setup installs it); skipping the "
                            "shared games service tests";
        std::string pattern = (fs::path(::testing::TempDir()) / "redis-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        server = std::make_unique<RedisServer>(binary, dir);
        ASSERT_TRUE(server->Start()) << "redis-server did not answer within 10 s";
        g_logged.clear();
        engine::Log::SetSink(CaptureLog);
    }
    void TearDown() override {
        engine::Log::SetSink(nullptr);
        // The server goes before its folder, as it keeps its log and data there.
        server.reset();
        if (!dir.empty()) fs::remove_all(dir);
    }

    // Returns a signed-in player. Port 0 stands for the test's own server; another port lets a
    // test aim elsewhere.
    std::unique_ptr<RedisGamesService> Player(const std::string& name, int port = 0) {
        RedisGamesService::Timing timing;
        // Short times, so that losing the server and finding it again both fit well within Pump's
        // five seconds.
        timing.ConnectTimeout = 500ms;
        timing.CommandTimeout = 500ms;
        timing.RetryInterval = 100ms;
        // The file is named after the player, so asking for the same name again in a test brings
        // back the same id and the reports still waiting.
        auto local = LocalGamesService::Open(dir / (name + ".sqlite3"), {}, name);
        auto service = std::make_unique<RedisGamesService>(
            RedisAddress{"127.0.0.1", port ? port : server->Port()}, std::move(local), timing);
        bool signedIn = false;
        service->SignIn([&](bool ok) { signedIn = ok; });
        // Sign-in must succeed even when no server answers; the last service test depends on it.
        EXPECT_TRUE(Pump({service.get()}, [&] { return signedIn; }));
        return service;
    }
    // Runs the services' frames until `done` holds; false after five seconds.
    static bool Pump(std::vector<RedisGamesService*> services, const std::function<bool()>& done) {
        for (auto until = std::chrono::steady_clock::now() + 5s;
             std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(2ms)) {
            for (auto* s : services) s->Update();
            // Checked after each round of updates, so the condition sees what those updates just
            // completed. The first round always runs without a pause.
            if (done()) return true;
        }
        return false;
    }
    static bool Sent(RedisGamesService& s) {
        return Pump({&s}, [&] { return s.WaitingReports() == 0; });
    }
    static void Report(RedisGamesService& s, const std::string& board, std::int64_t value) {
        // done says that the callback ran and result what it said; with one flag a refusal would
        // look like a timeout.
        bool done = false, result = false;
        s.ReportScore(board, value, [&](bool ok) { done = true, result = ok; });
        ASSERT_TRUE(Pump({&s}, [&] { return done; }));
        EXPECT_TRUE(result) << "a report is kept, whether the server is there or not";
    }
    static bool Load(RedisGamesService& s, Leaderboard& board) {
        bool done = false, result = false;
        s.LoadScores(board, [&](bool ok) { done = true, result = ok; });
        // An EXPECT because gtest's ASSERT macros return without a value and cannot be used in a
        // function returning bool.
        EXPECT_TRUE(Pump({&s}, [&] { return done; })) << "the load did not complete";
        return result;
    }
    // Turns a board into "id=value" strings in its own order, so one comparison covers players,
    // values and ranking. A board without scores gives an empty list.
    static std::vector<std::string> Entries(const Leaderboard& board) {
        std::vector<std::string> out;
        if (board.Scores)
            for (const auto& e : *board.Scores)
                out.push_back(e.PlayerId + "=" + std::to_string(e.Value));
        return out;
    }

    fs::path dir;
    std::unique_ptr<RedisServer> server;
};

TEST_F(RedisGamesServiceTest, TwoPlayersShareBoardsAndAreEachOthersFriends) {
    auto ann = Player("Ann");
    auto ben = Player("Ben");
    const std::string a = ann->PlayerId(), b = ben->PlayerId();
    ASSERT_NE(a, b);
    Report(*ann, "distance", 500);
    Report(*ben, "distance", 700);
    Report(*ann, "distance", 300);  // not better: the board keeps 500
    Report(*ben, "score", 4000);
    // Both players must have finished sending before either loads, or Ann could read the board
    // without Ben's scores.
    ASSERT_TRUE(Sent(*ann) && Sent(*ben));
    EXPECT_EQ(server->Score("swellbound:board:distance", a), "500");

    for (auto users : {Leaderboard::UserScope::Global, Leaderboard::UserScope::FriendsOnly}) {
        Leaderboard board = Board("distance", Leaderboard::TimeScope::AllTime, users);
        ASSERT_TRUE(Load(*ann, board));
        // The friends scope gives the same two rows although no friends were configured: players
        // on the same server count as each other's friends.
        EXPECT_EQ(Entries(board), (std::vector<std::string>{b + "=700", a + "=500"}));
        ASSERT_TRUE(board.LocalUserScore);
        EXPECT_EQ(board.LocalUserScore->Value, 500);
    }
    Leaderboard today = Board("score", Leaderboard::TimeScope::Today);
    ASSERT_TRUE(Load(*ann, today));
    // Ann never reported to this board, so she has no entry of her own while Ben's is listed.
    EXPECT_FALSE(today.LocalUserScore);
    EXPECT_EQ(Entries(today), (std::vector<std::string>{b + "=4000"}));

    std::vector<std::string> friends;
    bool loaded = false;
    ann->LoadFriends([&](const std::vector<engine::GamesFriend>* list) {
        // Set for a null list too, so a failed load shows as a wrong friends list and not as a
        // timeout.
        loaded = true;
        if (list)
            for (const auto& f : *list) friends.push_back(f.Id + "=" + f.UserName);
    });
    ASSERT_TRUE(Pump({ann.get()}, [&] { return loaded; }));
    EXPECT_EQ(friends, (std::vector<std::string>{b + "=Ben"}));
    EXPECT_TRUE(ann->Reachable());
    EXPECT_EQ(Count("cannot reach"), 0);
}

TEST_F(RedisGamesServiceTest, ServerGoingAwayLosesNothing) {
    auto ann = Player("Ann");
    const std::string a = ann->PlayerId();
    Report(*ann, "distance", 400);
    ASSERT_TRUE(Sent(*ann));

    // Away mid-run: the game plays on the local service, with one line saying so.
    server->Stop();
    Report(*ann, "distance", 900);
    // The report above may complete before the loss is noticed, so this waits until the service
    // itself says the server is gone.
    ASSERT_TRUE(Pump({ann.get()}, [&] { return !ann->Reachable(); }));
    Report(*ann, "distance", 950);
    Leaderboard board = Board("distance");
    ASSERT_TRUE(Load(*ann, board));
    EXPECT_EQ(board.LocalUserScore->Value, 950) << "served by the local service";
    // 900 and 950 both wait, each as its own report; the 400 was delivered before the server
    // stopped.
    EXPECT_EQ(ann->WaitingReports(), 2u);
    EXPECT_EQ(Count("playing on the local service"), 1);
    // Later failed attempts must stay silent, so the log still holds just the one line about
    // switching over.
    EXPECT_EQ(g_logged.size(), 1u);

    // Back: what waited is sent.
    ASSERT_TRUE(server->Start());
    ASSERT_TRUE(Sent(*ann)) << "the waiting reports were not sent";
    // Both waiting reports are sent and the board keeps the better one, 950.
    EXPECT_EQ(server->Score("swellbound:board:distance", a), "950");
    EXPECT_EQ(Count("is back; sending"), 1) << ::testing::PrintToString(g_logged);
    ASSERT_TRUE(Load(*ann, board));
    EXPECT_EQ(Entries(board), (std::vector<std::string>{a + "=950"}));

    // Away, and the game closes before the server returns: the next session sends it.
    server->Stop();
    Report(*ann, "distance", 1300);
    ann.reset();
    ASSERT_TRUE(server->Start());
    // Read before Ann returns: the restarted server has 950 from its own file, so the 1300 can
    // only be in Ann's local file.
    EXPECT_EQ(server->Score("swellbound:board:distance", a), "950");
    auto again = Player("Ann");
    // The new session is the same player, so the waiting score lands on the entry that already
    // exists.
    ASSERT_EQ(again->PlayerId(), a);
    ASSERT_TRUE(Sent(*again));
    EXPECT_EQ(server->Score("swellbound:board:distance", a), "1300");
}

TEST_F(RedisGamesServiceTest, ScoreReportedJustBeforeClosingReachesTheServer) {
    auto ann = Player("Ann");
    const std::string a = ann->PlayerId();
    // No Update runs after this call and no callback is given. Destroying the service has to
    // deliver the score before reset returns, as the server is asked straight afterwards.
    ann->ReportScore("distance", 620, {});
    ann.reset();
    EXPECT_EQ(server->Score("swellbound:board:distance", a), "620");
}

TEST_F(RedisGamesServiceTest, UnreachableServerAtStartLeavesTheLocalServicePlaying) {
    server->Stop();
    // A port that FreePort has just closed, so connections are refused from the first attempt.
    auto ann = Player("Ann", FreePort());
    Report(*ann, "distance", 250);
    Leaderboard board = Board("distance");
    ASSERT_TRUE(Load(*ann, board));
    EXPECT_EQ(board.LocalUserScore->Value, 250);
    bool loaded = false;
    ann->LoadFriends(
        [&](const std::vector<engine::GamesFriend>* list) { loaded = list != nullptr; });
    ASSERT_TRUE(Pump({ann.get()}, [&] { return loaded; }));
    EXPECT_FALSE(ann->Reachable());
    EXPECT_EQ(Count("playing on the local service"), 1);
    EXPECT_EQ(ann->WaitingReports(), 1u);
}

TEST(RedisAddress, AcceptsHostAndPortAndRefusesAnythingElse) {
    const std::pair<const char*, const char*> good[] = {
        {"redis://127.0.0.1:6379", "127.0.0.1"},
        {"redis://scores.example.org:7000", "scores.example.org"},
        {"redis://[::1]:6380", "::1"},
    };
    for (auto [text, host] : good) {
        std::string problem;
        auto address = RedisAddress::Parse(text, problem);
        ASSERT_TRUE(address) << text << ": " << problem;
        // The host comes without the brackets of an IPv6 address, while Shown puts them back and
        // returns the text as it was given.
        EXPECT_EQ(address->Host, host);
        EXPECT_EQ(address->Shown(), text);
    }
    // Each text breaks one rule and must get the message for that rule. Ports run from 1 to 65535,
    // so 0 and 65536 are the nearest wrong values; a database number after the port and a user
    // name before the host are refused as well.
    const std::pair<const char*, const char*> bad[] = {
        {"127.0.0.1:6379", "is not an address of the form"},
        {"redis://localhost", "has no port"},
        {"redis://:6379", "does not name a valid host"},
        {"redis://user:pw@host:6379", "does not name a valid host"},
        {"redis://host:6379/0", "has no valid port"},
        {"redis://host:0", "has no valid port"},
        {"redis://host:65536", "has no valid port"},
        {"redis://host:-1", "has no valid port"},
        {"redis://bad_name:1", "does not name a valid host"},
        {"redis://-x.org:1", "does not name a valid host"},
        {"redis://[::g]:1", "valid IPv6"},
        {"redis://[::1]6379", "is not an address of the form"},
    };
    for (auto [text, says] : bad) {
        std::string problem;
        EXPECT_FALSE(RedisAddress::Parse(text, problem)) << text;
        EXPECT_NE(problem.find(says), std::string::npos) << text << ": " << problem;
        // The problem must stay on one line even though it may quote the input.
        EXPECT_EQ(problem.find('\n'), std::string::npos);
    }
}

}  // namespace
