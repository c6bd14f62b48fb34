// The games service kept on this machine: the local player, its scores on each board and the
// reports waiting for a shared server, in an SQLite file beside the settings store; friends and
// achievements come from designer data.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/GamesService.h"
#include "engine/services/GamesServiceConfig.h"
#include "engine/store/SqliteFile.h"

struct sqlite3;

namespace engine {

class LocalGamesService : public GamesService {
public:
    // Seconds since the epoch; replaceable so that tests can place scores in time.
    using Clock = std::function<std::int64_t()>;

    // A report kept until a shared server has taken it.
    struct PendingReport {
        std::int64_t Id = 0;
        std::string BoardId;
        std::int64_t Value = 0;
        std::int64_t Time = 0;
    };

    // The most entries a load returns.
    static constexpr std::size_t MaxEntries = 100;

    // Opens the file, creating its folders and the file as needed. Never fails: a damaged file,
    // or an SQLite file of another program, is moved aside to "<name>.corrupt-<timestamp>" and
    // the service starts empty; a file that cannot be opened or written (read-only, in use by
    // another running copy) leaves the service working in memory. Either case is logged as one
    // warning line, also kept in OpenMessage(). An empty player name takes the desktop user's.
    static std::unique_ptr<LocalGamesService> Open(const std::filesystem::path& path,
                                                   GamesServiceConfig config,
                                                   std::string playerName = {}, Clock clock = {});
    // The file beside a settings store: "<stem>-games<extension>" in its folder.
    static std::filesystem::path PathBeside(const std::filesystem::path& storePath);
    // The desktop user's full name, else the login name, else "Sailor".
    static std::string DesktopUserName();

    ~LocalGamesService() override;
    LocalGamesService(const LocalGamesService&) = delete;
    LocalGamesService& operator=(const LocalGamesService&) = delete;

    void Activate(bool debugLogging) override;
    void SignIn(DoneCallback done) override;
    bool SignedIn() const override { return _signedIn; }
    std::string PlayerId() const override;
    std::string PlayerName() const override;
    void LoadScores(Leaderboard& board, DoneCallback done) override;
    void ReportScore(const std::string& boardId, std::int64_t value, DoneCallback done) override;
    void LoadFriends(FriendsCallback done) override;
    void LoadAchievements(AchievementsCallback done) override;
    void Update() override;

    // True when scores reach a file; false for the in-memory fallback.
    bool IsPersistent() const { return _persistent; }
    const std::string& OpenMessage() const { return _openMessage; }
    const std::filesystem::path& Path() const { return _path; }

    // What a shared backend builds on (main thread only). The player's id whether signed in or
    // not; the time now.
    const std::string& LocalPlayerId() const { return _playerId; }
    const std::string& LocalPlayerName() const { return _playerName; }
    std::int64_t Now() const;
    // Keeps a score, and when `pending` also a report for the server, in one transaction.
    // Returns the report's id (0 when not pending), or nothing when the write failed.
    std::optional<std::int64_t> Record(const std::string& boardId, std::int64_t value,
                                       std::int64_t time, bool pending);
    std::vector<PendingReport> Pending();
    void RemovePending(std::int64_t id);
    // Queues a completion for the next Update().
    void Post(std::function<void()> completion);
    // Queues a result for a done callback: kept apart, as a completion wrapping the callback would
    // not fit in place and a score reported at every defeat would allocate.
    void PostResult(DoneCallback done, bool success);

private:
    LocalGamesService(GamesServiceConfig config, std::string playerName, Clock clock);
    using AttachResult = SqliteFile::AttachResult;
    AttachResult Attach(const char* target, int flags, std::string& problem);
    void Detach();
    bool Fill(Leaderboard& board);
    // The local player's best on the board since `since` (absent when none); false when the
    // file could not be read.
    bool Best(const std::string& boardId, std::int64_t since, std::optional<std::int64_t>& value);
    void Debug(const char* what, const std::string& detail) const;

    sqlite3* _db = nullptr;
    bool _persistent = false;
    bool _signedIn = false;
    bool _debugLogging = false;
    std::string _playerId;
    std::string _playerName;
    GamesServiceConfig _config;
    std::vector<GamesFriend> _friends;
    std::vector<GamesAchievement> _achievements;
    Clock _clock;
    // Completions waiting for the next Update(), and the ones it is running (kept, so that a
    // quiet frame allocates nothing).
    std::vector<std::function<void()>> _due;
    std::vector<std::function<void()>> _running;
    std::vector<std::pair<DoneCallback, bool>> _dueResults;
    std::vector<std::pair<DoneCallback, bool>> _runningResults;
    std::filesystem::path _path;
    std::string _openMessage;
};

}  // namespace engine
