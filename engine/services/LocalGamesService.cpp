/*
 * Keeps the local player's scores in an SQLite file and answers the games service calls from it,
 * with friends and achievement goals taken from the configuration. Open tries the file, moves a
 * damaged or foreign one aside, and falls back to a database in memory, so callers get a service
 * either way. Scores are written at the moment they are reported, while sign-in, loads and done
 * callbacks are queued until the game calls Update. Rows that Record puts in the outbox stay there
 * until a shared backend removes them.
 */
#include "engine/services/LocalGamesService.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <random>
#include <system_error>
#include <utility>

#include "engine/log/Log.h"
#include "engine/services/ScorePeriod.h"
#include "engine/store/SqliteFile.h"

namespace engine {

namespace fs = std::filesystem;
using SqliteFile::IsBusy;
using SqliteFile::IsDamage;
using SqliteFile::Problem;
using SqliteFile::RunSimple;

namespace {

// One transaction, so that a kill while a file is being made leaves none of the tables.
constexpr const char* CreateSql =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS scores (board TEXT NOT NULL, value INTEGER NOT NULL,"
    " time INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS scores_by_board ON scores (board, time);"
    "CREATE TABLE IF NOT EXISTS outbox (id INTEGER PRIMARY KEY, board TEXT NOT NULL,"
    " value INTEGER NOT NULL, time INTEGER NOT NULL);"
    "COMMIT";

// Our tables and the columns each must have; a file with other tables and not these is foreign.
constexpr const char* SchemaSql =
    "SELECT (SELECT count(*) FROM pragma_table_info('meta') WHERE name IN ('key', 'value')) = 2"
    " AND (SELECT count(*) FROM pragma_table_info('scores') WHERE name IN ('board', 'value',"
    " 'time')) = 3"
    " AND (SELECT count(*) FROM pragma_table_info('outbox') WHERE name IN ('id', 'board',"
    " 'value', 'time')) = 4";

// A prepared statement finalised when it goes out of scope.
class Statement {
public:
    // The first error stays in _rc and turns later binds and steps into no-ops, so a whole chain
    // of calls needs a single test at its end.
    Statement(sqlite3* db, const char* sql) {
        _rc = sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr);
    }
    // Finalising a null statement does nothing, so a failed prepare needs no special case.
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ok() const { return _rc == SQLITE_OK; }
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may go away before the
    // statement runs.
    Statement& Bind(int index, const std::string& text) {
        if (Ok())
            _rc = sqlite3_bind_text(_stmt, index, text.data(), static_cast<int>(text.size()),
                                    SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int index, std::int64_t value) {
        if (Ok()) _rc = sqlite3_bind_int64(_stmt, index, value);
        return *this;
    }
    // True while a row is there; afterwards Ok() tells whether the statement ran to its end.
    bool Step() {
        if (!Ok()) return false;
        int rc = sqlite3_step(_stmt);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) _rc = rc;
        return false;
    }
    // Steps to the end and ignores the rows. Best uses it to finish a query whose row it has
    // already taken.
    bool Run() {
        while (Step()) {
        }
        return Ok();
    }
    std::int64_t Int(int column) const { return sqlite3_column_int64(_stmt, column); }
    bool IsNull(int column) const { return sqlite3_column_type(_stmt, column) == SQLITE_NULL; }
    // The text is fetched before its size, because sqlite3_column_bytes counts the form that the
    // text call produced. NULL comes back as an empty string.
    std::string Text(int column) const {
        const unsigned char* text = sqlite3_column_text(_stmt, column);
        return text ? std::string(reinterpret_cast<const char*>(text),
                                  static_cast<std::size_t>(sqlite3_column_bytes(_stmt, column)))
                    : std::string();
    }
    int Result() const { return _rc; }

private:
    sqlite3_stmt* _stmt = nullptr;
    int _rc = SQLITE_OK;
};

// Sixteen random hex digits give 64 bits, so two machines making their ids independently are very
// unlikely to clash on a shared server.
std::string NewPlayerId() {
    std::random_device device;
    std::uniform_int_distribution<int> nibble(0, 15);
    std::string id = "player-";
    for (int i = 0; i < 16; ++i) id += "0123456789abcdef"[nibble(device)];
    return id;
}

}  // namespace

// stem() drops the last extension alone: "saves/settings.db" gives "saves/settings-games.db", and
// "a.b.db" gives "a.b-games.db".
fs::path LocalGamesService::PathBeside(const fs::path& storePath) {
    fs::path name = storePath.stem();
    name += "-games";
    name += storePath.extension();
    return storePath.parent_path() / name;
}

std::string LocalGamesService::DesktopUserName() {
    // sysconf answers -1 when the system sets no limit, and the fixed size serves instead. If the
    // buffer is still too small, getpwuid_r returns an error and the USER variable is tried.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 16384));
    // The strings of the entry point into buffer, so they are copied into a std::string before
    // this function returns.
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
        // The first field of the comment is the full name; the rest are rooms and telephones.
        std::string full = found->pw_gecos ? found->pw_gecos : "";
        // Without a comma find returns npos and the whole field is kept; "Full Name,Room 4"
        // becomes "Full Name".
        full = full.substr(0, full.find(','));
        if (!full.empty()) return full;
        if (found->pw_name && *found->pw_name) return found->pw_name;
    }
    if (const char* user = std::getenv("USER"); user && *user) return user;
    return "Sailor";
}

LocalGamesService::LocalGamesService(GamesServiceConfig config, std::string playerName, Clock clock)
    : _playerName(std::move(playerName)), _config(std::move(config)), _clock(std::move(clock)) {
    if (_playerName.empty()) _playerName = DesktopUserName();
    for (const auto& f : _config.Friends) _friends.push_back({f.Id, f.UserName});
    // Built in the order of the configuration: LoadAchievements matches the two lists by index, so
    // neither may be sorted or filtered alone.
    for (const auto& a : _config.Achievements)
        _achievements.push_back({a.Id, a.Title, a.Description, false});
    // Both vectors of each pair get room, since Update swaps them and either may be the one being
    // filled.
    _due.reserve(16);
    _running.reserve(16);
    _dueResults.reserve(16);
    _runningResults.reserve(16);
}

std::unique_ptr<LocalGamesService> LocalGamesService::Open(const fs::path& path,
                                                           GamesServiceConfig config,
                                                           std::string playerName, Clock clock) {
    std::unique_ptr<LocalGamesService> service(
        new LocalGamesService(std::move(config), std::move(playerName), std::move(clock)));
    service->_path = path;
    const std::string shown = path.string();
    const char* notSaved = "scores will not be saved this session";
    const int fileFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;

    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    std::string problem;
    // A folder or device at the path is left alone rather than moved aside. A missing file passes
    // on, to be created by Attach.
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        service->_openMessage =
            "games service: " + shown + " is not a regular file; " + std::string(notSaved);
    } else if (path.has_parent_path() &&
               (fs::create_directories(path.parent_path(), ec), ec.value() != 0)) {
        // create_directories returns false when the folder is already there, so the error code and
        // not the result tells of failure. The call also replaces the code that status() may have
        // left for a missing file.
        service->_openMessage = "games service: cannot create the folder " +
                                path.parent_path().string() + " (" + ec.message() + "); " +
                                notSaved;
    } else {
        AttachResult result = service->Attach(path.c_str(), fileFlags, problem);
        // Only these two outcomes move the file. After any other failure, such as a read-only
        // file, it stays where it is and the session runs in memory.
        if (result == AttachResult::Damaged || result == AttachResult::Foreign) {
            const char* was = result == AttachResult::Foreign ? " is not a games service file ("
                                                              : " was damaged (";
            std::string moveError;
            fs::path aside = SqliteFile::MoveAside(path, moveError);
            std::string again;
            if (aside.empty()) {
                service->_openMessage = "games service: " + shown + was + problem +
                                        ") and could not be moved aside (" + moveError + "); " +
                                        notSaved;
            } else if (service->Attach(path.c_str(), fileFlags, again) == AttachResult::Ok) {
                service->_openMessage = "games service: " + shown + was + problem +
                                        "); moved it to " + aside.string() + " and started afresh";
            } else {
                service->_openMessage =
                    "games service: " + shown + was + problem + ") and moved to " + aside.string() +
                    ", but a new one cannot be made (" + again + "); " + notSaved;
            }
        } else if (result != AttachResult::Ok) {
            service->_openMessage =
                "games service: cannot use " + shown + " (" + problem + "); " + notSaved;
        }
    }
    // A failed Attach has to leave _db null: the handle alone decides here whether the session
    // counts as persistent and whether the fallback is opened.
    service->_persistent = service->_db != nullptr;
    if (!service->_db) {
        // The same tables in memory: the session plays on, and nothing reaches the file.
        std::string ignored;
        // The new database holds no stored id, so Attach makes a player id that lasts for this
        // session.
        service->Attach(":memory:", fileFlags, ignored);
    }
    if (!service->_openMessage.empty()) Log::Warning("%s", service->_openMessage.c_str());
    return service;
}

LocalGamesService::~LocalGamesService() {
    Detach();
}

// sqlite3_close_v2 lets the connection linger until its last statement is finalised, so closing
// while a Statement is still in scope does not fail.
void LocalGamesService::Detach() {
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
}

// The file is judged by its tables before the journal mode and the tables are written, so that
// another program's file does not receive them. _playerId is set last, on success.
LocalGamesService::AttachResult LocalGamesService::Attach(const char* target, int flags,
                                                          std::string& problem) {
    Detach();
    // Locked and checked as the settings store is: a second running copy plays in memory.
    const AttachResult opened = SqliteFile::OpenChecked(target, flags, _db, problem);
    if (opened != AttachResult::Ok) return opened;
    int rc = SQLITE_OK;
    auto fail = [&](int code) { return SqliteFile::Fail(_db, code, problem); };
    std::string tables, ours;
    if ((rc = RunSimple(_db, "SELECT count(*) FROM sqlite_master", &tables)) != SQLITE_OK ||
        (rc = RunSimple(_db, SchemaSql, &ours)) != SQLITE_OK)
        return fail(rc);
    // A new file has no tables and passes with "0", to be filled below. A file with other tables
    // gives, say, "3" and "0" and is foreign: a missing table has a column count of 0, which fails
    // the schema test.
    if (tables != "0" && ours != "1") {
        problem = "an SQLite file without this game's score tables";
        Detach();
        return AttachResult::Foreign;
    }
    // SQLite may open a write-protected file read-only even when asked for write access, without
    // an error, so the state is asked for here.
    if (sqlite3_db_readonly(_db, "main") == 1) {
        problem = "the file is read-only";
        Detach();
        return AttachResult::Failed;
    }
    std::string mode;
    if (std::string_view(target) != ":memory:") {
        if ((rc = RunSimple(_db, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return fail(rc);
        if (mode != "wal") {
            problem = "cannot keep a write-ahead log beside it";
            Detach();
            return AttachResult::Failed;
        }
    }
    // With a write-ahead log, FULL syncs the log at every commit, so that a score committed by
    // Record can outlast a power cut.
    if ((rc = RunSimple(_db, "PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(rc);
    char* error = nullptr;
    rc = sqlite3_exec(_db, CreateSql, nullptr, nullptr, &error);
    sqlite3_free(error);
    if (rc != SQLITE_OK) return fail(rc);

    // The player's id is made once and kept, so that a shared server knows the player again.
    Statement read(_db, "SELECT value FROM meta WHERE key = 'player_id'");
    std::string id;
    if (read.Step()) id = read.Text(0);
    if (!read.Ok()) return fail(read.Result());
    // An empty stored id is treated like a missing one, and OR REPLACE then overwrites its row.
    if (id.empty()) {
        id = NewPlayerId();
        Statement write(_db, "INSERT OR REPLACE INTO meta (key, value) VALUES ('player_id', ?1)");
        if (!write.Bind(1, id).Run()) return fail(write.Result());
    }
    _playerId = id;
    return AttachResult::Ok;
}

std::int64_t LocalGamesService::Now() const {
    return _clock ? _clock() : static_cast<std::int64_t>(std::time(nullptr));
}

void LocalGamesService::Debug(const char* what, const std::string& detail) const {
    if (_debugLogging) Log::Info("games service: %s %s", what, detail.c_str());
}

void LocalGamesService::Post(std::function<void()> completion) {
    _due.push_back(std::move(completion));
}

void LocalGamesService::PostResult(DoneCallback done, bool success) {
    _dueResults.emplace_back(std::move(done), success);
}

void LocalGamesService::Update() {
    // Completions may queue more; those run at the next Update.
    if (!_due.empty()) {
        // Swapping first lets a completion call Post without growing the vector being walked. A
        // completion must not call Update itself, which could swap that vector under this loop.
        _running.swap(_due);
        for (auto& completion : _running) completion();
        _running.clear();
    }
    // Tested after the completions have run, so a result queued by one of them goes out in this
    // same Update; a result queued by a done callback waits for the next.
    if (!_dueResults.empty()) {
        _runningResults.swap(_dueResults);
        for (auto& [done, success] : _runningResults)
            if (done) done(success);
        _runningResults.clear();
    }
}

void LocalGamesService::Activate(bool debugLogging) {
    _debugLogging = debugLogging;
    Debug("activated, scores kept in", _persistent ? _path.string() : std::string("memory"));
}

// The flag changes when Update runs, not at the call, and before done is told, so the callback can
// already read the player's id.
void LocalGamesService::SignIn(DoneCallback done) {
    Post([this, done = std::move(done)] {
        _signedIn = true;
        Debug("signed in as", _playerName);
        if (done) done(true);
    });
}

std::string LocalGamesService::PlayerId() const {
    return _signedIn ? _playerId : std::string();
}

std::string LocalGamesService::PlayerName() const {
    return _signedIn ? _playerName : std::string();
}

// max() without GROUP BY gives exactly one row, holding NULL when no score matches, so an absent
// value with a true return means no score. A since of INT64_MIN covers all time.
bool LocalGamesService::Best(const std::string& boardId, std::int64_t since,
                             std::optional<std::int64_t>& value) {
    value.reset();
    Statement best(_db, "SELECT max(value) FROM scores WHERE board = ?1 AND time >= ?2");
    best.Bind(1, boardId).Bind(2, since);
    if (best.Step() && !best.IsNull(0)) value = best.Int(0);
    best.Run();
    if (best.Ok()) return true;
    value.reset();
    Log::Warning("games service: cannot read the board %s (%s)", boardId.c_str(),
                 Problem(_db, best.Result()).c_str());
    return false;
}

// Both results are cleared first, so a board loaded earlier shows no stale scores when this load
// fails.
bool LocalGamesService::Fill(Leaderboard& board) {
    board.LocalUserScore.reset();
    board.Scores.reset();
    if (!_signedIn) return false;
    std::optional<std::int64_t> best;
    if (!Best(board.Id, ScorePeriod::Start(board.Time, Now()), best)) return false;
    if (best) board.LocalUserScore = LeaderboardEntry{_playerId, *best};
    // Every player this service knows is the local player or a friend: both scopes hold them all.
    std::vector<LeaderboardEntry> entries;
    if (board.LocalUserScore) entries.push_back(*board.LocalUserScore);
    // The friends' scores carry no time, so they appear on daily and weekly boards as well as on
    // the all-time one.
    for (const auto& f : _config.Friends)
        for (const auto& [id, value] : f.Scores)
            if (id == board.Id) entries.push_back({f.Id, value});
    // The local player was added first and the sort is stable, so on a tie, say 500 each, the
    // player stands above the friends.
    std::stable_sort(
        entries.begin(), entries.end(),
        [](const LeaderboardEntry& a, const LeaderboardEntry& b) { return a.Value > b.Value; });
    // A player below the cut is missing from the list but still has LocalUserScore.
    if (entries.size() > MaxEntries) entries.resize(MaxEntries);
    board.Scores = std::move(entries);
    return true;
}

// The board is held by reference until Update runs, so the caller must keep it alive that long.
void LocalGamesService::LoadScores(Leaderboard& board, DoneCallback done) {
    Post([this, &board, done = std::move(done)] {
        bool ok = Fill(board);
        Debug(ok ? "loaded the board" : "could not load the board", board.Id);
        if (done) done(ok);
    });
}

// rc carries the first failure through and the later steps are skipped once it is set. The
// statements sit in their own blocks so that they are finalised before COMMIT.
std::optional<std::int64_t> LocalGamesService::Record(const std::string& boardId,
                                                      std::int64_t value, std::int64_t time,
                                                      bool pending) {
    int rc = RunSimple(_db, "BEGIN IMMEDIATE");
    std::int64_t id = 0;
    if (rc == SQLITE_OK) {
        Statement score(_db, "INSERT INTO scores (board, value, time) VALUES (?1, ?2, ?3)");
        if (!score.Bind(1, boardId).Bind(2, value).Bind(3, time).Run()) rc = score.Result();
    }
    // The report's id is its rowid, which SQLite counts from 1 here, so 0 can stand for no report.
    // Callers must test whether the optional holds a value, not whether the number is non-zero.
    if (rc == SQLITE_OK && pending) {
        Statement report(_db, "INSERT INTO outbox (board, value, time) VALUES (?1, ?2, ?3)");
        if (report.Bind(1, boardId).Bind(2, value).Bind(3, time).Run())
            id = sqlite3_last_insert_rowid(_db);
        else
            rc = report.Result();
    }
    if (rc == SQLITE_OK) rc = RunSimple(_db, "COMMIT");
    if (rc == SQLITE_OK) return id;
    Log::Warning("games service: could not keep the score %lld on %s (%s)",
                 static_cast<long long>(value), boardId.c_str(), Problem(_db, rc).c_str());
    // Autocommit is off while a transaction is open. If BEGIN failed or SQLite has already rolled
    // back there is nothing to undo; a transaction left open would make the next BEGIN fail.
    if (!sqlite3_get_autocommit(_db)) RunSimple(_db, "ROLLBACK");
    return std::nullopt;
}

// The rows are read out before returning, so the caller may add or remove reports while walking
// the list. A read error ends the list early.
std::vector<LocalGamesService::PendingReport> LocalGamesService::Pending() {
    std::vector<PendingReport> reports;
    Statement all(_db, "SELECT id, board, value, time FROM outbox ORDER BY id");
    while (all.Step()) reports.push_back({all.Int(0), all.Text(1), all.Int(2), all.Int(3)});
    return reports;
}

void LocalGamesService::RemovePending(std::int64_t id) {
    Statement remove(_db, "DELETE FROM outbox WHERE id = ?1");
    // A report left behind is sent again later; the server keeps the better value, so no harm.
    remove.Bind(1, id).Run();
}

// Unlike the loads, this tests the sign-in and writes at the call, and the answer alone waits for
// Update. A score reported before sign-in has completed is not kept and is answered with false.
void LocalGamesService::ReportScore(const std::string& boardId, std::int64_t value,
                                    DoneCallback done) {
    bool ok = _signedIn && Record(boardId, value, Now(), false).has_value();
    Debug(ok ? "kept a score on" : "did not keep a score on", boardId);
    PostResult(std::move(done), ok);
}

// Sign-in is tested when the completion runs, so a load queued right after SignIn in the same
// frame already succeeds. The pointer is to the service's own list and must not be used after the
// service is gone.
void LocalGamesService::LoadFriends(FriendsCallback done) {
    Post([this, done = std::move(done)] {
        if (done) done(_signedIn ? &_friends : nullptr);
    });
}

void LocalGamesService::LoadAchievements(AchievementsCallback done) {
    Post([this, done = std::move(done)] {
        if (!_signedIn) {
            if (done) done(nullptr);
            return;
        }
        for (std::size_t i = 0; i < _achievements.size(); ++i) {
            const auto& a = _config.Achievements[i];
            std::optional<std::int64_t> best;
            // Worked out afresh from the stored scores on each load: with a goal of 500, a best of
            // 500 unlocks and 499 does not. A board that cannot be read counts as locked.
            _achievements[i].Unlocked = Best(a.Board, INT64_MIN, best) && best && *best >= a.Goal;
        }
        if (done) done(&_achievements);
    });
}

}  // namespace engine
