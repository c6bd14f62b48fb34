/*
 * Checks SettingsStore mostly against real files in a temporary directory made for each test. The
 * usual path is to write and flush through one store, close it, then read through a second one on
 * the same path, so that the values can come only from the file. That order matters, since a path
 * still held by an open store gives the next one a memory-only fallback. Log lines land in
 * g_logged, where tests compare them with OpenMessage(), and QuickCheck asks SQLite about the file
 * without going through the store. The last test kills a saving child process to show that a save
 * is all or nothing.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "engine/store/SettingsStore.h"

namespace {

namespace fs = std::filesystem;
using engine::SettingsStore;

// Global because CaptureLog is a plain function with no state of its own. SetUp empties it, and
// tests that loop over cases empty it again before each one.
std::vector<std::string> g_logged;
void CaptureLog(engine::LogLevel, const char* line) {
    g_logged.emplace_back(line);
}

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so the pattern must be a mutable string
        // and the final name is read back from it.
        std::string pattern = (fs::path(::testing::TempDir()) / "settings-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        file = dir / "settings.sqlite3";
        g_logged.clear();
        engine::Log::SetSink(CaptureLog);
    }
    void TearDown() override {
        // Detached first, so that nothing logged after this test reaches g_logged.
        engine::Log::SetSink(nullptr);
        std::error_code ec;
        // A test may have taken write permission from dir, and entries cannot be removed from such
        // a directory. The error_code overloads keep a failed clean-up from throwing.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }

    // Matches only the prefix, whatever suffix the store chose, and looks at direct children of
    // dir only.
    std::vector<fs::path> CorruptFiles() const {
        std::vector<fs::path> found;
        for (const auto& e : fs::directory_iterator(dir)) {
            if (e.path().filename().string().starts_with("settings.sqlite3.corrupt-")) {
                found.push_back(e.path());
            }
        }
        return found;
    }

    fs::path dir;
    // SetUp only works out this path; nothing exists there until a store is opened or WriteAll
    // puts bytes there.
    fs::path file;
};

// A file that cannot be opened reads as an empty string.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content. The stream closes on return, so the bytes have been handed to the
// system before a caller opens the file again.
void WriteAll(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Result of `PRAGMA quick_check` on a file, opened directly.
std::string QuickCheck(const fs::path& p) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    // Read-only, so the check cannot create a missing file and report an empty database as sound.
    if (sqlite3_open_v2(p.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr) != SQLITE_OK) {
            result = sqlite3_errmsg(db);
        } else if (sqlite3_step(stmt) == SQLITE_ROW) {
            // A sound database gives the single row "ok". Otherwise the rows describe problems,
            // and the first is enough to fail a comparison with "ok".
            result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        } else {
            result = sqlite3_errmsg(db);
        }
        // Must come before the close, which refuses while a statement is open. After a failed
        // prepare stmt is null, which finalize accepts.
        sqlite3_finalize(stmt);
    }
    // Outside the if, because SQLite usually hands out a handle even when opening fails, and that
    // handle must be released too.
    sqlite3_close(db);
    return result;
}

TEST_F(SettingsStoreTest, ValuesOfEachTypeSurviveReopening) {
    // Keys that would break spliced SQL must be stored like any other.
    const std::string oddKey = "it's \"odd\"; DROP TABLE prefs; --";
    const std::string longText(5000, 'x');
    {
        auto store = SettingsStore::Open(file);
        // Fatal, because a memory-only store would make every later check fail for a reason that
        // has nothing to do with the values.
        ASSERT_TRUE(store->IsPersistent()) << store->OpenMessage();
        EXPECT_EQ(store->OpenMessage(), "");
        store->SetInt("Level", 7);
        store->SetInt("Min", INT_MIN);
        store->SetInt("Max", INT_MAX);
        store->SetFloat("Progress", 0.1f);
        store->SetFloat("Tiny", -1.5e-30f);
        store->SetString("Name", "Fünf 五 ✓");
        store->SetString("Empty", "");
        store->SetString("Long", longText);
        store->SetInt(oddKey, 3);
        store->SetString("Trailing ", "space matters");
        // Three slots under one key are kept apart.
        store->SetInt("Mixed", 1);
        store->SetFloat("Mixed", 2.5f);
        store->SetString("Mixed", "three");
        ASSERT_TRUE(store->Flush());
    }
    auto store = SettingsStore::Open(file);
    ASSERT_TRUE(store->IsPersistent()) << store->OpenMessage();
    EXPECT_EQ(store->GetInt("Level", 0), 7);
    EXPECT_EQ(store->GetInt("Min", 0), INT_MIN);
    EXPECT_EQ(store->GetInt("Max", 0), INT_MAX);
    // Compared exactly, not within a tolerance: a float must come back with the same value, which
    // a text form with too few digits would not give.
    EXPECT_EQ(store->GetFloat("Progress", 0), 0.1f);
    EXPECT_EQ(store->GetFloat("Tiny", 0), -1.5e-30f);
    EXPECT_EQ(store->GetString("Name", ""), "Fünf 五 ✓");
    // An empty string is a stored value, not a missing one; the default would show here if the two
    // were confused.
    EXPECT_EQ(store->GetString("Empty", "default"), "");
    EXPECT_EQ(store->GetString("Long", ""), longText);
    EXPECT_EQ(store->GetInt(oddKey, 0), 3);
    EXPECT_EQ(store->GetString("Trailing ", ""), "space matters");
    EXPECT_FALSE(store->HasKey("Trailing"));
    EXPECT_EQ(store->GetInt("Mixed", 0), 1);
    EXPECT_EQ(store->GetFloat("Mixed", 0), 2.5f);
    EXPECT_EQ(store->GetString("Mixed", ""), "three");
    store.reset();
    EXPECT_EQ(QuickCheck(file), "ok");
}

TEST_F(SettingsStoreTest, ReadsSeeWaitingValuesButOnlyFlushedOnesAreKept) {
    {
        auto store = SettingsStore::Open(file);
        store->SetInt("Kept", 1);
        ASSERT_TRUE(store->Flush());
        // The file now holds 1 while the store answers 2. Closing without a flush drops the 2, so
        // the reopened store reads 1 again.
        store->SetInt("Kept", 2);
        store->SetInt("Lost", 5);
        EXPECT_EQ(store->GetInt("Kept", 0), 2);
        EXPECT_EQ(store->GetInt("Lost", 0), 5);
        EXPECT_TRUE(store->HasKey("Lost"));
        // A key with only an int slot reads the defaults for the other types.
        EXPECT_EQ(store->GetFloat("Kept", 4.5f), 4.5f);
        EXPECT_EQ(store->GetString("Kept", "none"), "none");
        EXPECT_FALSE(store->HasKey("Never"));
        EXPECT_EQ(store->GetInt("Never", -1), -1);
    }  // closed without a flush
    auto store = SettingsStore::Open(file);
    EXPECT_EQ(store->GetInt("Kept", 0), 1);
    EXPECT_FALSE(store->HasKey("Lost"));
    // A later write to one slot leaves the others of the key alone.
    store->SetString("Kept", "text");
    ASSERT_TRUE(store->Flush());
    // Closed before the next Open. In a plain assignment the right side runs first, while the old
    // store still holds the file.
    store.reset();
    store = SettingsStore::Open(file);
    EXPECT_EQ(store->GetInt("Kept", 0), 1);
    EXPECT_EQ(store->GetString("Kept", ""), "text");
}

TEST_F(SettingsStoreTest, InMemoryStoreKeepsValuesForItsLifetime) {
    auto store = SettingsStore::InMemory();
    EXPECT_FALSE(store->IsPersistent());
    // No message tells a store that was meant to be in memory from a fallback, which always has to
    // explain itself in the cases below.
    EXPECT_EQ(store->OpenMessage(), "");
    store->SetFloat("Music", 0.5f);
    EXPECT_TRUE(store->Flush());
    store->SetFloat("Music", 0.25f);
    EXPECT_EQ(store->GetFloat("Music", 1.0f), 0.25f);
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(store->GetFloat("Music", 1.0f), 0.25f);
}

TEST_F(SettingsStoreTest, DamagedFileIsMovedAsideAndDefaultsServed) {
    // A good database whose pages are then overwritten in the middle.
    auto damagedDatabase = [&] {
        {
            auto store = SettingsStore::Open(file);
            // 2000 values of 200 bytes make about 400,000 bytes, well over the 64 KiB checked
            // below, so there are many pages to damage.
            for (int i = 0; i < 2000; ++i)
                store->SetString("key" + std::to_string(i), std::string(200, 'v'));
            // EXPECT and not ASSERT in these lambdas, because a fatal assertion returns without a
            // value and so needs a void function.
            EXPECT_TRUE(store->Flush());
        }
        std::string bytes = ReadAll(file);
        EXPECT_GT(bytes.size(), 64u * 1024u);
        // Skips the first 8192 bytes, so the SQLite header stays valid and the damage is met only
        // further in. For a file of 20480 bytes, i would take 8192 and 12288.
        for (std::size_t i = 8192; i < bytes.size() - 4096; i += 4096) {
            bytes.replace(i, 512, std::string(512, '\x5a'));
        }
        return bytes;
    };
    // Another program's database: sound, but without our table.
    auto foreignDatabase = [&] {
        fs::path other = dir / "other.db";
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db,
                               "CREATE TABLE scores (name TEXT, points INTEGER);"
                               "INSERT INTO scores VALUES ('ana', 12);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // Closed before the file is read, so no connection is still working on it when its bytes
        // are copied.
        sqlite3_close(db);
        std::string bytes = ReadAll(other);
        fs::remove(other);
        return bytes;
    };
    struct Case {
        const char* name;
        std::string bytes;
        const char* mentions;
    };
    // Both databases are built while this list is filled, before the loop starts. The one
    // damagedDatabase leaves at file is overwritten by the first case.
    std::vector<Case> cases = {
        {"garbage",
         "this is not a database at all, just some bytes from somewhere\n" +
             std::string(3000, '\x17'),
         "damaged"},
        {"damaged pages", damagedDatabase(), "damaged"},
        {"another program's database", foreignDatabase(), "is not a settings store"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the round before left. An old write-ahead log beside the planted bytes could
        // otherwise be taken as belonging to them.
        for (const auto& f : CorruptFiles()) fs::remove(f);
        fs::remove(fs::path(file.string() + "-wal"));
        fs::remove(fs::path(file.string() + "-shm"));
        WriteAll(file, c.bytes);
        g_logged.clear();

        auto store = SettingsStore::Open(file);
        const std::string& message = store->OpenMessage();
        // Comparing the whole list demands exactly one log line, equal to the message.
        EXPECT_EQ(g_logged, std::vector<std::string>{message});
        EXPECT_NE(message.find(c.mentions), std::string::npos) << message;
        EXPECT_NE(message.find(".corrupt-"), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos);

        auto aside = CorruptFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadAll(aside[0]), c.bytes) << "the file is kept as it was";

        EXPECT_TRUE(store->IsPersistent());
        // key1 was in the damaged database, so its absence shows that the store starts empty and
        // does not salvage values.
        EXPECT_FALSE(store->HasKey("key1"));
        EXPECT_EQ(store->GetInt("Level", 1), 1);
        store->SetInt("Level", 4);
        ASSERT_TRUE(store->Flush());
        // The second opening shows that the replacement is an ordinary store: no message, and the
        // flushed 4 is there.
        store.reset();
        store = SettingsStore::Open(file);
        EXPECT_EQ(store->OpenMessage(), "");
        EXPECT_EQ(store->GetInt("Level", 1), 4);
    }
}

TEST_F(SettingsStoreTest, UnusableStoreIsReportedAndWorksInMemory) {
    // The first copy holds the file for as long as it runs.
    auto first = SettingsStore::Open(file);
    first->SetInt("Owner", 1);
    ASSERT_TRUE(first->Flush());

    // A folder cannot be made beneath a plain file, and this holds for root as well, so the case
    // needs no skip.
    fs::path blocker = dir / "plain-file";
    WriteAll(blocker, "x");
    fs::path readOnlyDir = dir / "read-only";
    fs::create_directories(readOnlyDir);
    fs::path fifo = dir / "fifo";
    // Opening a FIFO can block until the other end is opened, so the store has to look at the file
    // type first.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Owner_exec stays, so paths inside can still be looked up; only creating entries is refused.
    fs::permissions(readOnlyDir, fs::perms::owner_read | fs::perms::owner_exec);

    struct Case {
        const char* name;
        fs::path path;
        const char* mentions;
        bool skipAsRoot;
    };
    const Case cases[] = {
        {"in use by another copy", file, "another running copy", false},
        {"folder is a file", blocker / "sub" / "settings.sqlite3", "cannot create the folder",
         false},
        {"a FIFO", fifo, "not a regular file", false},
        {"a device", "/dev/null", "not a regular file", false},
        // Permissions do not stop root.
        {"read-only folder", readOnlyDir / "settings.sqlite3", "cannot use", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.skipAsRoot && geteuid() == 0) continue;
        g_logged.clear();
        auto store = SettingsStore::Open(c.path);
        EXPECT_FALSE(store->IsPersistent());
        const std::string& message = store->OpenMessage();
        EXPECT_EQ(g_logged, std::vector<std::string>{message});
        EXPECT_NE(message.find(c.mentions), std::string::npos) << message;
        EXPECT_NE(message.find("not be saved"), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos);
        // The same key that first saved as 1. If the fallback wrote through to the file, the last
        // check of this test would read 2.
        store->SetInt("Owner", 2);
        EXPECT_TRUE(store->Flush());
        EXPECT_EQ(store->GetInt("Owner", 0), 2);
    }
    // Moving a held file aside would take it away from the copy that is using it.
    EXPECT_TRUE(CorruptFiles().empty()) << "a busy file is not damaged";
    // SQLite names its side files by adding these endings to the database path. None may be left
    // beside a path that was refused.
    for (const char* beside : {"-wal", "-shm", "-journal"}) {
        EXPECT_FALSE(fs::exists(fifo.string() + beside)) << beside;
        EXPECT_FALSE(fs::exists(std::string("/dev/null") + beside)) << beside;
    }
    first.reset();
    auto again = SettingsStore::Open(file);
    EXPECT_TRUE(again->IsPersistent()) << again->OpenMessage();
    EXPECT_EQ(again->GetInt("Owner", 0), 1);
}

TEST_F(SettingsStoreTest, ReadOnlyFileServesItsValuesInMemory) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
    {
        auto store = SettingsStore::Open(file);
        store->SetInt("Level", 9);
        ASSERT_TRUE(store->Flush());
    }
    fs::permissions(file, fs::perms::owner_read);
    // The directory loses write permission too, so no journal can be created beside the database.
    // TearDown adds it back before removing the tree.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    auto store = SettingsStore::Open(file);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_NE(store->OpenMessage().find("not be saved"), std::string::npos) << store->OpenMessage();
    // Unlike a store with no readable file, this fallback starts from the saved values: 9, not the
    // default 1.
    EXPECT_EQ(store->GetInt("Level", 1), 9);
}

// A copy of the game killed at random moments while it saves: every reopening finds a sound file
// whose keys all hold the values of one single save, and never loses a save the copy saw finish.
TEST_F(SettingsStoreTest, KillDuringFlushLeavesOneWholeSave) {
    constexpr int Keys = 200;
    constexpr int Rounds = 30;
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> delayMs(0, 40);
    // Counter of the save found at the last reopening. The forked child gets a copy and goes on
    // from the next number, so counters rise from round to round.
    int lastSeen = 0;

    for (int round = 0; round < Rounds; ++round) {
        int pipeFd[2];
        ASSERT_EQ(pipe(pipeFd), 0);
        // The parent has no store open here, since an SQLite connection must not be carried across
        // a fork.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Otherwise the child would itself count as a reader, and its writes would not fail
            // once the parent was gone.
            close(pipeFd[0]);
            auto store = SettingsStore::Open(file);
            // _exit skips the exit handlers and buffered output copied from the parent. The codes
            // 3, 4 and 5 show up in the parent's failure message.
            if (!store->IsPersistent()) _exit(3);
            for (int counter = lastSeen + 1;; ++counter) {
                for (int k = 0; k < Keys; ++k) {
                    std::string key = "key" + std::to_string(k);
                    // All three slots of every key carry the same counter, so a mix of two saves
                    // shows up as a mismatch.
                    store->SetInt(key, counter);
                    store->SetFloat(key, static_cast<float>(counter));
                    store->SetString(key, std::to_string(counter) + ":" + std::to_string(k));
                }
                if (!store->Flush()) _exit(5);
                // One byte per finished save, so the parent knows what must survive the kill.
                char saved = 's';
                if (write(pipeFd[1], &saved, 1) != 1) _exit(4);
            }
        }
        // With the parent's copy of the write end open, the reading loop below would never reach
        // end of file.
        close(pipeFd[1]);
        // Wait for the first finished save however slow the disk is, then kill at a random moment.
        char saved = 0;
        pollfd first{pipeFd[0], POLLIN, 0};
        // On a timeout the kill closes the child's write end, so the read below returns 0 instead
        // of blocking for good.
        if (poll(&first, 1, 60000) != 1) kill(child, SIGKILL);
        ASSERT_EQ(read(pipeFd[0], &saved, 1), 1)
            << "the child could not open the store or save within a minute";
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is gone, so that its hold on the file is released before the
        // parent opens the store.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended on its own with " << WEXITSTATUS(status);
        // Starts at 1 for the byte already read; the loop collects those still in the pipe until
        // end of file.
        int finished = 1;
        while (read(pipeFd[0], &saved, 1) == 1) ++finished;
        close(pipeFd[0]);

        auto store = SettingsStore::Open(file);
        ASSERT_TRUE(store->IsPersistent()) << store->OpenMessage();
        ASSERT_EQ(store->OpenMessage(), "");
        int seen = store->GetInt("key0", 0);
        for (int k = 0; k < Keys; ++k) {
            std::string key = "key" + std::to_string(k);
            ASSERT_EQ(store->GetInt(key, 0), seen) << "round " << round << " key " << k;
            ASSERT_EQ(store->GetFloat(key, 0), static_cast<float>(seen)) << key;
            ASSERT_EQ(store->GetString(key, ""), std::to_string(seen) + ":" + std::to_string(k))
                << key;
        }
        // Not an equality, because the kill can fall between a finished flush and its byte. With
        // lastSeen 10 and finished 3, seen may be 13 or 14.
        ASSERT_GE(seen, lastSeen + finished) << "a finished save was lost in round " << round;
        lastSeen = seen;
        // Closed for the check, and also before the next round forks.
        store.reset();
        ASSERT_EQ(QuickCheck(file), "ok") << "round " << round;
    }
}

}  // namespace
