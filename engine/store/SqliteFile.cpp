/*
 * Opens an SQLite file under a lasting lock, checks its content, sorts failures into damage,
 * contention and the rest, and renames a damaged file out of the way. OpenChecked runs its steps
 * in order and hands a failed call to Fail, which closes the connection. No state is kept here:
 * after Ok the caller owns the connection, and after any other result the pointer is null.
 * MoveAside works on paths alone and does not touch a connection.
 */
#include "engine/store/SqliteFile.h"

#include <sqlite3.h>

#include <ctime>
#include <string_view>
#include <system_error>

namespace engine::SqliteFile {

namespace fs = std::filesystem;

namespace {

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += std::string(suffix);
    return result;
}

}  // namespace

std::string Problem(sqlite3* db, int rc) {
    if (IsBusy(rc)) return "it is in use by another running copy of the game";
    const char* msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return msg ? msg : sqlite3_errstr(rc);
}

AttachResult Fail(sqlite3*& db, int rc, std::string& problem) {
    // The message belongs to the connection, so it is copied out before the close. A failed open
    // can still leave a handle, which is closed here too.
    problem = Problem(db, rc);
    if (db) sqlite3_close_v2(db);
    db = nullptr;
    if (IsDamage(rc)) return AttachResult::Damaged;
    return IsBusy(rc) ? AttachResult::InUse : AttachResult::Failed;
}

AttachResult OpenChecked(const char* target, int flags, sqlite3*& db, std::string& problem) {
    int rc = sqlite3_open_v2(target, &db, flags, nullptr);
    if (rc != SQLITE_OK) return Fail(db, rc, problem);
    sqlite3_busy_timeout(db, BusyTimeoutMs);
    // Set before the first read, so that the locks taken from then on are kept instead of being
    // dropped after each transaction.
    if ((rc = RunSimple(db, "PRAGMA locking_mode=EXCLUSIVE")) != SQLITE_OK)
        return Fail(db, rc, problem);
    std::string check;
    if ((rc = RunSimple(db, "PRAGMA quick_check", &check)) != SQLITE_OK)
        return Fail(db, rc, problem);
    // The check reports damage as result rows while the statement itself succeeds, so the text has
    // to be compared as well as the code.
    if (check != "ok") {
        problem = "quick_check: " + OneLine(check);
        sqlite3_close_v2(db);
        db = nullptr;
        return AttachResult::Damaged;
    }
    return AttachResult::Ok;
}

bool IsDamage(int rc) {
    // Extended codes carry the primary code in their low byte: 267 & 0xff is 11, SQLITE_CORRUPT.
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool IsBusy(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

int RunSimple(sqlite3* db, const char* sql, std::string* firstText) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    bool first = true;
    // Steps to the end even once the first text is taken, so an error in a later row still reaches
    // the caller.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (first && firstText) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            *firstText = text ? reinterpret_cast<const char*>(text) : "";
        }
        first = false;
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string OneLine(std::string text) {
    constexpr std::size_t MaxLength = 120;
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    // A text of 121 characters or more becomes its first 120 plus three dots.
    if (text.size() > MaxLength) text = text.substr(0, MaxLength) + "...";
    return text;
}

fs::path MoveAside(const fs::path& path, std::string& error) {
    std::error_code ec;
    fs::path aside = WithSuffix(path, ".corrupt-" + Timestamp());
    // The stamp counts whole seconds, so a second move within the same second gets "-2", the next
    // "-3".
    for (int n = 2; fs::exists(aside, ec); ++n) {
        aside = WithSuffix(path, ".corrupt-" + Timestamp() + "-" + std::to_string(n));
    }
    fs::rename(path, aside, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    fs::path wal = WithSuffix(path, "-wal");
    if (fs::exists(wal, ec)) {
        // SQLite looks for the log under the main file's name plus "-wal", so it has to take the
        // new name as well.
        fs::rename(wal, WithSuffix(aside, "-wal"), ec);
        if (ec) {
            // A log left behind would be replayed into the fresh file; put everything back.
            error = ec.message();
            std::error_code ignored;
            fs::rename(aside, path, ignored);
            return {};
        }
    }
    fs::path shm = WithSuffix(path, "-shm");
    // A failure here is ignored, as SQLite can rebuild this index from the log.
    if (fs::exists(shm, ec)) fs::rename(shm, WithSuffix(aside, "-shm"), ec);
    return aside;
}

}  // namespace engine::SqliteFile
