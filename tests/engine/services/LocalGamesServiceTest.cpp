/*
 * Exercises LocalGamesService on a real SQLite file in a temporary folder, with a fixed set of
 * friends and achievements and, where time matters, a clock the test moves by hand. Requests
 * complete in Update, so the fixture's helpers issue a request, run one Update and return what the
 * callback reported. Log lines are collected in g_logged, which lets tests demand silence or
 * exactly one message. Later tests reopen the file after a normal close, after a killed process,
 * after damage and while another copy holds it.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/services/LocalGamesService.h"
#include "engine/services/ScorePeriod.h"

namespace {

namespace fs = std::filesystem;
using engine::GamesServiceConfig;
using engine::Leaderboard;
using engine::LocalGamesService;

// Builds the request half of a Leaderboard. LoadScores fills the other half, Scores and
// LocalUserScore, in the same object.
Leaderboard Board(std::string id, Leaderboard::TimeScope time = Leaderboard::TimeScope::AllTime,
                  Leaderboard::UserScope users = Leaderboard::UserScope::Global) {
    Leaderboard board;
    board.Id = std::move(id);
    board.Time = time;
    board.Users = users;
    return board;
}

std::vector<std::string> g_logged;
// Keeps lines of any level, so an empty g_logged means the service said nothing at all.
void CaptureLog(engine::LogLevel, const char* line) {
    g_logged.emplace_back(line);
}

// The numbers surround the 500 used by the first test: Ana's 650 ranks above it and Bo's 300
// below, while the achievement thresholds 400 and 1000 fall on either side.
GamesServiceConfig Config() {
    GamesServiceConfig c;
    c.Friends = {{"f-ana", "Ana", {{"distance", 650}, {"score", 9000}}},
                 {"f-bo", "Bo", {{"distance", 300}}}};
    c.Achievements = {{"near", "Near", "", "distance", 400}, {"far", "Far", "", "distance", 1000}};
    return c;
}

class LocalGamesServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "games-XXXXXX").string();
        // mkdtemp replaces the X characters inside the buffer, so the pattern must be writable and
        // dir is taken from it afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // Only a name at this point; the database appears when a test opens the service.
        file = dir / "games.sqlite3";
        g_logged.clear();
        engine::Log::SetSink(CaptureLog);
    }
    void TearDown() override {
        engine::Log::SetSink(nullptr);
        fs::remove_all(dir);
    }

    // Returns a service that has completed sign-in, ready for reports and loads. Tests that pass a
    // clock can change the time the service sees between calls.
    std::unique_ptr<LocalGamesService> OpenSignedIn(LocalGamesService::Clock clock = {}) {
        auto service = LocalGamesService::Open(file, Config(), "Tester", std::move(clock));
        bool signedIn = false;
        service->SignIn([&](bool ok) { signedIn = ok; });
        service->Update();
        EXPECT_TRUE(signedIn);
        return service;
    }
    // Reports and loads complete at the next Update.
    static bool Report(LocalGamesService& s, const std::string& board, std::int64_t value) {
        // Starts false, so a callback that never ran reads as a failure. The callback refers to
        // this local, so it has to run within the Update below, before the function returns.
        bool result = false;
        s.ReportScore(board, value, [&](bool ok) { result = ok; });
        s.Update();
        return result;
    }
    static bool Load(LocalGamesService& s, Leaderboard& board) {
        bool result = false;
        s.LoadScores(board, [&](bool ok) { result = ok; });
        s.Update();
        return result;
    }

    fs::path dir;
    fs::path file;
};

TEST_F(LocalGamesServiceTest, KeepsTheBestScoreBesideFriendsAndUnlocksAchievements) {
    auto s = LocalGamesService::Open(file, Config(), "Tester");
    EXPECT_TRUE(s->IsPersistent());
    EXPECT_TRUE(g_logged.empty());
    // Nothing works before sign-in.
    Leaderboard board = Board("distance");
    // Before sign-in both requests still complete, but with false; the board stays unfilled and
    // the player id is empty.
    EXPECT_FALSE(Report(*s, "distance", 10));
    EXPECT_FALSE(Load(*s, board));
    EXPECT_FALSE(board.Scores);
    EXPECT_EQ(s->PlayerId(), "");

    bool signedIn = false;
    s->SignIn([&](bool ok) { signedIn = ok; });
    EXPECT_FALSE(s->SignedIn()) << "completions wait for Update";
    s->Update();
    ASSERT_TRUE(signedIn);
    EXPECT_EQ(s->PlayerName(), "Tester");
    EXPECT_FALSE(s->PlayerId().empty());

    ASSERT_TRUE(Load(*s, board));
    EXPECT_FALSE(board.LocalUserScore) << "no score yet";
    ASSERT_TRUE(board.Scores);
    // Without a score of the player's own, the list holds just the two configured friends.
    EXPECT_EQ(board.Scores->size(), 2u);

    EXPECT_TRUE(Report(*s, "distance", 500));
    // A lower score is still accepted: true means the report was taken, not that it is a new best.
    // The loads below must keep showing 500.
    EXPECT_TRUE(Report(*s, "distance", 320));
    EXPECT_TRUE(Report(*s, "score", 7000));
    // The only players known here are the local one and the two friends, so both scopes must give
    // the same ranking: 650, 500, 300.
    for (auto users : {Leaderboard::UserScope::Global, Leaderboard::UserScope::FriendsOnly}) {
        board.Users = users;
        ASSERT_TRUE(Load(*s, board));
        ASSERT_TRUE(board.LocalUserScore);
        EXPECT_EQ(board.LocalUserScore->Value, 500);
        EXPECT_EQ(board.LocalUserScore->PlayerId, s->PlayerId());
        ASSERT_EQ(board.Scores->size(), 3u);
        EXPECT_EQ((*board.Scores)[0].PlayerId, "f-ana");
        EXPECT_EQ((*board.Scores)[1].PlayerId, s->PlayerId());
        EXPECT_EQ((*board.Scores)[1].Value, 500);
        EXPECT_EQ((*board.Scores)[2].PlayerId, "f-bo");
    }
    // A value past 32 bits comes back whole.
    EXPECT_TRUE(Report(*s, "big", std::int64_t{1} << 40));
    Leaderboard big = Board("big");
    ASSERT_TRUE(Load(*s, big));
    // 2^40 is 1099511627776; cut to 32 bits it would come back as 0.
    EXPECT_EQ(big.LocalUserScore->Value, std::int64_t{1} << 40);

    std::vector<std::string> friends;
    s->LoadFriends([&](const std::vector<engine::GamesFriend>* list) {
        ASSERT_NE(list, nullptr);
        for (const auto& f : *list) friends.push_back(f.Id + "=" + f.UserName);
    });
    // The friends request is still waiting when this one is made; the single Update below
    // completes both, so neither vector may be read before it.
    std::vector<std::string> unlocked;
    s->LoadAchievements([&](const std::vector<engine::GamesAchievement>* list) {
        ASSERT_NE(list, nullptr);
        for (const auto& a : *list) unlocked.push_back(a.Id + (a.Unlocked ? "+" : "-"));
    });
    s->Update();
    EXPECT_EQ(friends, (std::vector<std::string>{"f-ana=Ana", "f-bo=Bo"}));
    // The best distance is 500, which reaches near's 400 but not far's 1000.
    EXPECT_EQ(unlocked, (std::vector<std::string>{"near+", "far-"}));
}

TEST_F(LocalGamesServiceTest, TimeScopesCountOnlyTheirPeriod) {
    // Thursday 2026-12-24 12:00 UTC; the week began on Monday the 21st.
    const std::int64_t thursday = 1798113600;
    std::int64_t now = thursday - 4 * engine::ScorePeriod::SecondsPerDay;  // the Sunday before
    // The clock reads now by reference, so assigning to now moves the service in time. now is
    // declared first and so outlives the service.
    auto s = OpenSignedIn([&] { return now; });
    Report(*s, "distance", 900);
    now = thursday - 3 * engine::ScorePeriod::SecondsPerDay;  // Monday
    Report(*s, "distance", 600);
    now = thursday;
    Report(*s, "distance", 200);
    // Scores fall as time goes on, so counting too long a period shows up as too high a best: all
    // time is the highest of 900, 600 and 200, the week the higher of 600 and 200, and today has
    // 200 alone.
    const std::pair<Leaderboard::TimeScope, std::int64_t> cases[] = {
        {Leaderboard::TimeScope::AllTime, 900},
        {Leaderboard::TimeScope::Week, 600},
        {Leaderboard::TimeScope::Today, 200},
    };
    for (auto [scope, best] : cases) {
        Leaderboard board = Board("distance", scope);
        ASSERT_TRUE(Load(*s, board));
        ASSERT_TRUE(board.LocalUserScore);
        EXPECT_EQ(board.LocalUserScore->Value, best) << static_cast<int>(scope);
    }
}

TEST_F(LocalGamesServiceTest, ScoresAndWaitingReportsSurviveAReopenAndAKill) {
    std::string id;
    {
        // Closed at the end of this block, before the fork. An SQLite connection must not be
        // carried into a child process, and a file still held here would count as in use when the
        // child opens it.
        auto s = OpenSignedIn();
        id = s->PlayerId();
        Report(*s, "distance", 700);
        // The last argument makes the score a waiting report, which Pending lists until it is
        // removed. The 700 reported above does not appear there.
        ASSERT_TRUE(s->Record("score", 5000, s->Now(), true));
    }
    // A copy killed right after its write keeps the write.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::Log::SetSink(nullptr);
        auto s = LocalGamesService::Open(file, Config(), "Tester");
        bool ok = s->Record("distance", 1200, s->Now(), true).has_value();
        // SIGKILL ends the child with no destructor or exit handler run, so only what Record had
        // already put in the file can survive. A failed write reaches _exit instead, which also
        // skips the test program's own cleanup.
        if (ok) raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // True only if the child died from a signal, which tells the intended kill from the _exit(1)
    // of a failed write.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child could not write";

    auto s = OpenSignedIn();
    // The killed copy must not leave the file looking damaged or in use; either would log a line.
    EXPECT_TRUE(g_logged.empty()) << g_logged.front();
    EXPECT_EQ(s->PlayerId(), id) << "the player keeps its id";
    Leaderboard board = Board("distance");
    ASSERT_TRUE(Load(*s, board));
    EXPECT_EQ(board.LocalUserScore->Value, 1200);
    auto pending = s->Pending();
    // Waiting reports come back in the order they were recorded: the score of 5000 from before the
    // fork, then the child's 1200.
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].BoardId, "score");
    EXPECT_EQ(pending[1].Value, 1200);
    s->RemovePending(pending[0].Id);
    EXPECT_EQ(s->Pending().size(), 1u);
}

TEST_F(LocalGamesServiceTest, DamagedOrForeignFileIsMovedAsideAndTheServiceStartsAfresh) {
    const std::pair<const char*, const char*> cases[] = {
        {"damaged", "was damaged"},
        {"foreign", "is not a games service file"},
    };
    for (auto [kind, says] : cases) {
        SCOPED_TRACE(kind);
        // Each case starts with an empty folder; a file moved aside by the previous case would
        // otherwise be counted again below.
        fs::remove_all(dir);
        fs::create_directories(dir);
        g_logged.clear();
        if (std::string(kind) == "damaged") {
            {
                auto s = OpenSignedIn();
                Report(*s, "distance", 700);
            }
            // Garbage over the first pages, the header included.
            std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
            // Opening with in and out overwrites in place, while a plain output stream would first
            // empty the file. The stream closes at the end of this branch, so the garbage is on
            // disk before the service opens it.
            f.write(std::string(8192, '\x5a').data(), 8192);
        } else {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
            // A sound SQLite database holding someone else's table, so it is the content and not
            // the file format that must be recognised as foreign.
            sqlite3_exec(db, "CREATE TABLE notes (text TEXT)", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        }
        auto s = OpenSignedIn();
        ASSERT_EQ(g_logged.size(), 1u);
        EXPECT_NE(g_logged[0].find(says), std::string::npos) << g_logged[0];
        // The message given to the log is also kept on the service, word for word.
        EXPECT_EQ(s->OpenMessage(), g_logged[0]);
        EXPECT_TRUE(s->IsPersistent());
        int aside = 0;
        for (const auto& e : fs::directory_iterator(dir))
            aside += e.path().filename().string().starts_with("games.sqlite3.corrupt-");
        EXPECT_EQ(aside, 1);
        Leaderboard board = Board("distance");
        ASSERT_TRUE(Load(*s, board));
        // The 700 saved in the damaged case went with the old file. The new one is empty but takes
        // reports at once.
        EXPECT_FALSE(board.LocalUserScore);
        EXPECT_TRUE(Report(*s, "distance", 40));
    }
}

TEST_F(LocalGamesServiceTest, FileInUseLeavesASecondCopyPlayingInMemory) {
    auto first = OpenSignedIn();
    Report(*first, "distance", 700);
    // The first service is still alive and holds the file, so this one falls back to memory and
    // logs one line.
    auto second = OpenSignedIn();
    EXPECT_FALSE(second->IsPersistent());
    ASSERT_EQ(g_logged.size(), 1u);
    EXPECT_NE(g_logged[0].find("in use by another running copy"), std::string::npos) << g_logged[0];
    EXPECT_TRUE(Report(*second, "distance", 90));
    Leaderboard board = Board("distance");
    ASSERT_TRUE(Load(*second, board));
    EXPECT_EQ(board.LocalUserScore->Value, 90);
    ASSERT_TRUE(Load(*first, board));
    EXPECT_EQ(board.LocalUserScore->Value, 700) << "the second copy left the file alone";
}

TEST(LocalGamesServicePaths, FileSitsBesideTheStore) {
    // "-games" goes between the stem and the extension, and the folder is kept.
    EXPECT_EQ(LocalGamesService::PathBeside("/a/b/settings.sqlite3"),
              fs::path("/a/b/settings-games.sqlite3"));
    EXPECT_EQ(LocalGamesService::PathBeside("s.db"), fs::path("s-games.db"));
    EXPECT_FALSE(LocalGamesService::DesktopUserName().empty());
}

}  // namespace
