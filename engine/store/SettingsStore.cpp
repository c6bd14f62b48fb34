/*
 * Holds settings in memory and saves them to an SQLite file in batches. Opening reads the rows
 * into _stored; setters change only _pending, getters look in _pending before _stored, and Flush
 * writes _pending in one transaction and then merges it into _stored. When the file cannot be
 * used, the store goes on in memory with _db null and keeps a message that says why. Ready-made
 * map nodes in _spare let setters reuse memory. Nothing here takes a lock, and the destructor does
 * not flush, so values set after the last Flush are lost.
 */
#include "engine/store/SettingsStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <system_error>
#include <utility>

#include "engine/log/Log.h"
#include "engine/store/SqliteFile.h"

namespace engine {

namespace fs = std::filesystem;
using SqliteFile::IsBusy;
using SqliteFile::IsDamage;
using SqliteFile::MoveAside;
using SqliteFile::OneLine;
using SqliteFile::Problem;
using SqliteFile::RunSimple;

namespace {

// A NULL value column means that the key has nothing of that type; LoadAll leaves the matching
// slot empty.
constexpr const char* CreateTableSql =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key          TEXT PRIMARY KEY NOT NULL,"
    " int_value    INTEGER,"
    " float_value  REAL,"
    " string_value TEXT)";

// Each write touches only its own slot, so a key may hold all three types side by side.
constexpr const char* SetIntSql =
    "INSERT INTO prefs (key, int_value) VALUES (?1, ?2)"
    " ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value";
constexpr const char* SetFloatSql =
    "INSERT INTO prefs (key, float_value) VALUES (?1, ?2)"
    " ON CONFLICT(key) DO UPDATE SET float_value = excluded.float_value";
constexpr const char* SetStringSql =
    "INSERT INTO prefs (key, string_value) VALUES (?1, ?2)"
    " ON CONFLICT(key) DO UPDATE SET string_value = excluded.string_value";

}  // namespace

SettingsStore::SettingsStore() {
    // Room for twice the starting nodes lets Flush hand nodes back without making the vector grow.
    _spare.reserve(kSpareEntries * 2);
    for (std::size_t i = 0; i < kSpareEntries; ++i) {
        SlotMap spare;
        // The blanks give the key string a buffer of kSpareKeyLength characters. It stays with the
        // extracted node, so a key up to that length can be assigned later without allocating.
        spare.emplace(std::string(kSpareKeyLength, ' '), Slots{});
        _spare.push_back(spare.extract(spare.begin()));
    }
}

// With no path and no _db, Flush only merges the pending values in memory and returns true.
std::unique_ptr<SettingsStore> SettingsStore::InMemory() {
    return std::unique_ptr<SettingsStore>(new SettingsStore());
}

// Returns a store in every case; trouble shows only in _openMessage. A damaged or foreign file is
// moved aside and the path tried once more, while other failures leave the file in place and keep
// whatever values could be read.
std::unique_ptr<SettingsStore> SettingsStore::Open(const fs::path& path) {
    std::unique_ptr<SettingsStore> store(new SettingsStore());
    store->_path = path;
    const std::string shown = path.string();
    const char* notSaved = "settings will not be saved this session";

    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    auto makeFolder = [&] {
        // The status call may have left an error for a file that does not exist yet, which must
        // not count as a failure here. A bare file name has no parent and needs no folder.
        ec.clear();
        if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
        return !ec;
    };
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        // SQLite would keep its journal beside a device or a FIFO: nothing is made there.
        store->_openMessage =
            "settings store: " + shown + " is not a regular file; " + std::string(notSaved);
    } else if (!makeFolder()) {
        store->_openMessage = "settings store: cannot create the folder " +
                              path.parent_path().string() + " (" + ec.message() + "); " + notSaved;
    } else {
        std::string problem;
        AttachResult result = store->Attach(path, problem);
        if (result == AttachResult::Damaged || result == AttachResult::Foreign) {
            const char* was =
                result == AttachResult::Foreign ? " is not a settings store (" : " was damaged (";
            store->_stored.clear();
            std::string moveError;
            fs::path aside = MoveAside(path, moveError);
            if (aside.empty()) {
                store->_openMessage = "settings store: " + shown + was + problem +
                                      ") and could not be moved aside (" + moveError + "); " +
                                      notSaved;
            } else {
                std::string again;
                if (store->Attach(path, again) == AttachResult::Ok) {
                    // This is the one message that comes with a store that does save, so a message
                    // alone does not mean that saving is off.
                    store->_openMessage = "settings store: " + shown + was + problem +
                                          "); moved it to " + aside.string() +
                                          " and started on default settings";
                } else {
                    // Attach can fail after it has loaded rows, and the message promises nothing
                    // from them.
                    store->_stored.clear();
                    store->_openMessage = "settings store: " + shown + was + problem +
                                          ") and moved to " + aside.string() +
                                          ", but a new one cannot be made (" + again + "); " +
                                          notSaved;
                }
            }
        } else if (result != AttachResult::Ok) {
            // SQLite's own words for a folder or file it may not write are vague.
            if (result == AttachResult::Failed) {
                // A bare file name lives in the current folder. The folder is tested first because
                // the write-ahead log has to be created in it, even when the file itself may be
                // written.
                fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
                if (access(folder.c_str(), W_OK) != 0) {
                    problem = "its folder is read-only";
                } else if (access(path.c_str(), F_OK) == 0 && access(path.c_str(), W_OK) != 0) {
                    problem = "the file is read-only";
                }
            }
            // A copy that is running may be midway through a save: its file is left unread.
            if (result == AttachResult::Failed && store->_stored.empty()) store->LoadReadOnly(path);
            store->_openMessage =
                "settings store: cannot use " + shown + " (" + problem + "); " + notSaved;
        }
    }
    if (!store->_openMessage.empty()) Log::Warning("%s", store->_openMessage.c_str());
    return store;
}

SettingsStore::~SettingsStore() {
    Detach();
}

// Can be called at any time and repeatedly, since finalizing a null statement does nothing. The
// maps are left alone: getters keep working, and the null _db makes Flush skip the disk.
void SettingsStore::Detach() {
    sqlite3_finalize(_setInt);
    sqlite3_finalize(_setFloat);
    sqlite3_finalize(_setString);
    _setInt = _setFloat = _setString = nullptr;
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
}

// Returns Ok only with the rows loaded and the three statements prepared. The order matters: the
// test for a foreign file comes before the journal mode is changed or the table made, and a write
// problem is only noted until the rows have been read. After Failed or InUse, _stored may
// therefore hold values although _db is null.
SettingsStore::AttachResult SettingsStore::Attach(const fs::path& path, std::string& problem) {
    Detach();
    const AttachResult opened = SqliteFile::OpenChecked(
        path.c_str(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, _db, problem);
    if (opened != AttachResult::Ok) return opened;
    int rc = SQLITE_OK;
    auto fail = [&](int code) { return SqliteFile::Fail(_db, code, problem); };

    // A database of some other program is left exactly as it is: treated like a damaged one.
    std::string tables, prefs;
    if ((rc = RunSimple(_db, "SELECT count(*) FROM sqlite_master", &tables)) != SQLITE_OK)
        return fail(rc);
    if ((rc = RunSimple(_db,
                        "SELECT count(*) FROM pragma_table_info('prefs') WHERE name IN"
                        " ('key', 'int_value', 'float_value', 'string_value')",
                        &prefs)) != SQLITE_OK)
        return fail(rc);
    // A new file counts 0 objects and passes. Otherwise all four columns must be present: a prefs
    // table with just key and int_value counts 2 and is Foreign. Further tables or columns do no
    // harm.
    if (tables != "0" && prefs != "4") {
        problem = "an SQLite file without this game's settings table";
        Detach();
        return AttachResult::Foreign;
    }

    std::string writeProblem;
    // SQLite may open a file read-only although writing was asked for, so a successful open does
    // not prove that saving will work.
    if (sqlite3_db_readonly(_db, "main") == 1) {
        writeProblem = "the file is read-only";
    } else {
        std::string mode;
        rc = RunSimple(_db, "PRAGMA journal_mode=WAL", &mode);
        if (rc != SQLITE_OK) {
            if (IsDamage(rc)) return fail(rc);
            writeProblem = Problem(_db, rc);
        } else if (mode != "wal") {
            writeProblem = "cannot keep a write-ahead log beside it";
        } else if ((rc = RunSimple(_db, "PRAGMA synchronous=FULL")) != SQLITE_OK ||
                   (rc = RunSimple(_db, CreateTableSql)) != SQLITE_OK ||
                   (rc = RunSimple(_db, "BEGIN IMMEDIATE")) != SQLITE_OK ||
                   (rc = RunSimple(_db, "COMMIT")) != SQLITE_OK) {
            // The empty transaction takes the write lock, so a locked file is noticed now and not
            // at the first Flush. Creating the table would not show it, as that writes nothing
            // when the table exists.
            if (IsDamage(rc)) return fail(rc);
            writeProblem = Problem(_db, rc);
        }
    }

    // Values are read once here; a store that cannot be written still serves what it holds.
    std::string loadProblem;
    if (!LoadAll(loadProblem)) {
        problem = loadProblem;
        // LoadAll signals damage with exactly this word, so both places must change together. The
        // readable text is made before Detach because it needs the handle.
        bool damaged = problem == "damaged";
        if (damaged) problem = Problem(_db, SQLITE_CORRUPT);
        Detach();
        return damaged ? AttachResult::Damaged : AttachResult::Failed;
    }
    if (!writeProblem.empty()) {
        problem = writeProblem;
        Detach();
        // rc still comes from the write steps, as LoadAll keeps its own. A read-only file or a
        // refused log mode leaves it at SQLITE_OK, which gives Failed.
        return IsBusy(rc) ? AttachResult::InUse : AttachResult::Failed;
    }

    // Preparing needs the prefs table, so this must follow CreateTableSql.
    if ((rc = sqlite3_prepare_v2(_db, SetIntSql, -1, &_setInt, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v2(_db, SetFloatSql, -1, &_setFloat, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v2(_db, SetStringSql, -1, &_setString, nullptr)) != SQLITE_OK) {
        return fail(rc);
    }
    return AttachResult::Ok;
}

// Replaces _stored with the table's rows. It is all or nothing: an error midway empties the map
// again, so callers never see half the settings.
bool SettingsStore::LoadAll(std::string& problem) {
    _stored.clear();
    std::string exists;
    int rc = RunSimple(_db, "SELECT name FROM sqlite_master WHERE type='table' AND name='prefs'",
                       &exists);
    if (rc == SQLITE_OK && exists.empty()) return true;  // a new file that could not be set up

    sqlite3_stmt* stmt = nullptr;
    if (rc == SQLITE_OK) {
        rc = sqlite3_prepare_v2(_db, "SELECT key, int_value, float_value, string_value FROM prefs",
                                -1, &stmt, nullptr);
    }
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const unsigned char* key = sqlite3_column_text(stmt, 0);
            // Attach checks column names only, so a table made elsewhere may hold a NULL key.
            if (!key) continue;
            Slots slots;
            // SQLite may keep any type in a column. A value of the wrong type leaves its slot
            // empty, and the getter then returns its default. The type is asked first because
            // reading a value can convert it.
            if (sqlite3_column_type(stmt, 1) == SQLITE_INTEGER) {
                sqlite3_int64 v = sqlite3_column_int64(stmt, 1);
                // An int slot outside the int range cannot have been written by us: read the
                // default.
                if (v >= INT_MIN && v <= INT_MAX) slots.Int = static_cast<int>(v);
            }
            // The column's declared type is not checked, so a 3 may come back as an integer; it is
            // read as 3.0.
            int floatType = sqlite3_column_type(stmt, 2);
            if (floatType == SQLITE_FLOAT || floatType == SQLITE_INTEGER) {
                slots.Float = static_cast<float>(sqlite3_column_double(stmt, 2));
            }
            if (sqlite3_column_type(stmt, 3) == SQLITE_TEXT) {
                const unsigned char* text = sqlite3_column_text(stmt, 3);
                // The length comes from SQLite and not from a terminator, so text with a zero byte
                // inside is kept whole.
                slots.String.emplace(reinterpret_cast<const char*>(text),
                                     static_cast<std::size_t>(sqlite3_column_bytes(stmt, 3)));
            }
            _stored.emplace(std::string(reinterpret_cast<const char*>(key),
                                        static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0))),
                            std::move(slots));
        }
        // Any other code that ended the loop is an error and is kept for the test below.
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    if (rc == SQLITE_OK) return true;
    _stored.clear();
    problem = IsDamage(rc) ? "damaged" : Problem(_db, rc);
    return false;
}

// Used by Open when Attach failed without loading anything. It fails silently: _stored just stays
// empty and the settings read as defaults.
void SettingsStore::LoadReadOnly(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return;
    // "immutable" reads the file without the log and lock files that a read-only folder cannot
    // hold; the characters that mean something in a file URI are escaped.
    std::string uri = "file:";
    // For example, "/a#1%.db" becomes "file:/a%231%25.db"; unescaped, the "#" would end the file
    // name there.
    for (char c : fs::absolute(path, ec).string()) {
        if (c == '%')
            uri += "%25";
        else if (c == '?')
            uri += "%3f";
        else if (c == '#')
            uri += "%23";
        else
            uri += c;
    }
    uri += "?immutable=1";
    Detach();
    if (sqlite3_open_v2(uri.c_str(), &_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
        SQLITE_OK) {
        std::string check;
        std::string ignored;
        // Rows are taken only from a file that passes the check.
        if (RunSimple(_db, "PRAGMA quick_check", &check) == SQLITE_OK && check == "ok") {
            LoadAll(ignored);
        }
    }
    // A failed open can still leave a handle to close. Closing after a good read matters too:
    // Flush takes a non-null _db as one it can write through.
    Detach();
}

// Null when the key is absent. The pointer leads into the map, so it must not be kept across a
// Flush, which moves entries.
const SettingsStore::Slots* SettingsStore::Find(const SlotMap& map, std::string_view key) const {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

// True whatever type the key holds: after SetInt alone, HasKey is true while GetString still
// returns its default.
bool SettingsStore::HasKey(std::string_view key) const {
    return Find(_pending, key) || Find(_stored, key);
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    // The fallback works per slot, not per key. With Int 5 stored and only a String pending for
    // the same key, the pending entry has no Int and 5 is returned.
    for (const SlotMap* map : {&_pending, &_stored}) {
        if (const Slots* s = Find(*map, key); s && s->Int) return *s->Int;
    }
    return defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    for (const SlotMap* map : {&_pending, &_stored}) {
        if (const Slots* s = Find(*map, key); s && s->Float) return *s->Float;
    }
    return defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    for (const SlotMap* map : {&_pending, &_stored}) {
        if (const Slots* s = Find(*map, key); s && s->String) return *s->String;
    }
    return std::string(defaultValue);
}

// Finds or makes the key's entry in _pending, taking a node from _spare while there is one and
// allocating otherwise. The reference holds until the next Flush.
SettingsStore::Slots& SettingsStore::PendingSlots(std::string_view key) {
    auto it = _pending.find(key);
    if (it != _pending.end()) return it->second;
    if (_spare.empty()) return _pending.emplace(std::string(key), Slots{}).first->second;
    SlotMap::node_type node = std::move(_spare.back());
    _spare.pop_back();
    // A key may be changed only while its node is outside a map. Assigning reuses the string's
    // buffer, and the slots are reset because a node returned by Flush still carries its former
    // values.
    node.key().assign(key);
    node.mapped() = Slots{};
    return _pending.insert(std::move(node)).position->second;
}

// Changes memory only. Setting a key several times before a Flush writes just the last value, and
// the key's other slots are untouched.
void SettingsStore::SetInt(std::string_view key, int value) {
    PendingSlots(key).Int = value;
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    PendingSlots(key).Float = value;
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    PendingSlots(key).String = std::string(value);
}

// Needs an attached _db with its statements. It leaves _pending as it is, so after a failure the
// same entries can be written again.
bool SettingsStore::WritePending(std::string& problem) {
    // Taking the write lock up front makes a busy file fail here, before any row is written.
    int rc = RunSimple(_db, "BEGIN IMMEDIATE");
    auto run = [&](sqlite3_stmt* stmt, const std::string& key, auto bindValue) {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        // SQLITE_STATIC means SQLite makes no copy. That holds because the key and value live in
        // _pending, which does not change before the step has run.
        int r = sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (r == SQLITE_OK) r = bindValue(stmt);
        if (r == SQLITE_OK) r = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        // An insert returns no rows, so success is SQLITE_DONE; it becomes SQLITE_OK to let the
        // loop go on.
        return r == SQLITE_DONE ? SQLITE_OK : r;
    };
    for (auto it = _pending.begin(); rc == SQLITE_OK && it != _pending.end(); ++it) {
        const std::string& key = it->first;
        const Slots& s = it->second;
        // Each filled slot runs its own statement. A new key with Int and String is inserted by
        // the first, and the second meets the conflict and fills string_value in the same row.
        if (rc == SQLITE_OK && s.Int) {
            rc = run(_setInt, key,
                     [&](sqlite3_stmt* st) { return sqlite3_bind_int(st, 2, *s.Int); });
        }
        if (rc == SQLITE_OK && s.Float) {
            rc = run(_setFloat, key, [&](sqlite3_stmt* st) {
                return sqlite3_bind_double(st, 2, static_cast<double>(*s.Float));
            });
        }
        if (rc == SQLITE_OK && s.String) {
            rc = run(_setString, key, [&](sqlite3_stmt* st) {
                return sqlite3_bind_text(st, 2, s.String->data(),
                                         static_cast<int>(s.String->size()), SQLITE_STATIC);
            });
        }
    }
    if (rc == SQLITE_OK) rc = RunSimple(_db, "COMMIT");
    if (rc == SQLITE_OK) return true;
    // The text is made before the rollback, which would replace the handle's last error.
    problem = Problem(_db, rc);
    // Autocommit is on when BEGIN failed or SQLite has already rolled back by itself; there is no
    // transaction left to undo then.
    if (!sqlite3_get_autocommit(_db)) RunSimple(_db, "ROLLBACK");
    return false;
}

// Writes first and merges after, so on failure _pending still holds the new values: getters keep
// returning them and the next Flush tries again. Without a _db the merge alone counts as success,
// so true does not prove that anything reached a disk.
bool SettingsStore::Flush() {
    if (_pending.empty()) return true;
    if (_db) {
        std::string problem;
        if (!WritePending(problem)) {
            Log::Warning(
                "settings store: could not save settings to %s (%s); will retry at the "
                "next save",
                _path.c_str(), problem.c_str());
            return false;
        }
    }
    // Move each waiting entry into the stored set, reusing its node where the key is new.
    while (!_pending.empty()) {
        auto node = _pending.extract(_pending.begin());
        auto it = _stored.find(node.key());
        if (it == _stored.end()) {
            _stored.insert(std::move(node));
            continue;
        }
        Slots& target = it->second;
        Slots& source = node.mapped();
        // Only filled slots are copied. Stored Int 5 and String "a" with a pending Int 7 become
        // Int 7 and String "a", just as the row in the file does.
        if (source.Int) target.Int = source.Int;
        if (source.Float) target.Float = source.Float;
        if (source.String) target.String = std::move(source.String);
        // Stopping at the capacity keeps push_back from reallocating; a node beyond it is freed.
        if (_spare.size() < _spare.capacity()) _spare.push_back(std::move(node));
    }
    return true;
}

}  // namespace engine
