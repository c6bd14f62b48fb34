// Shared handling of the game's SQLite files: result classes, one-shot statements, and moving a
// damaged file (with its write-ahead log) out of the way.
#pragma once

#include <filesystem>
#include <string>

struct sqlite3;

namespace engine::SqliteFile {

// The file is damaged or is not a database at all.
bool IsDamage(int rc);
// Another connection holds the file.
bool IsBusy(int rc);

// How opening one of the game's files went.
enum class AttachResult { Ok, Damaged, Foreign, InUse, Failed };

// How long a statement waits for another connection before it counts as busy.
inline constexpr int BusyTimeoutMs = 250;

// SQLite's message for a failed call, or one plain line when another copy holds the file.
std::string Problem(sqlite3* db, int rc);

// Closes `db` (when open) after a failed call and says what kind of failure it was, with
// `problem` set to its one line.
AttachResult Fail(sqlite3*& db, int rc, std::string& problem);

// Opens `target` with the game's safeguards: the busy timeout, an exclusive lock held for the
// connection's life (a second running copy finds out at once) and a quick check of the file.
// On anything but Ok, `db` is closed again and `problem` holds one line.
AttachResult OpenChecked(const char* target, int flags, sqlite3*& db, std::string& problem);

// Runs one statement that needs no parameters; the first text column of its first row goes to
// `firstText` when given. Returns SQLite's result code (SQLITE_OK when every row was read).
int RunSimple(sqlite3* db, const char* sql, std::string* firstText = nullptr);

// SQLite's report on a damaged file can run to many lines; this keeps it to one short line.
std::string OneLine(std::string text);

// Renames `path` to "<name>.corrupt-<timestamp>" together with its "-wal" and "-shm" files.
// Returns the new name of the main file, or an empty path with `error` set (nothing is moved).
std::filesystem::path MoveAside(const std::filesystem::path& path, std::string& error);

}  // namespace engine::SqliteFile
