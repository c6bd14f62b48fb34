/*
 * Pins down how cached settings relate to the store beneath them. A first read puts the stored
 * value or the default in the cache, sets change only the cache, and Flush writes every cached
 * entry out, with the language default as the tested exception. The tests tell the two layers
 * apart by reading through CachedPrefs or LocalDataHelper on one side and through the store itself
 * on the other. The store is handed over as a raw pointer, so it must be detached before its owner
 * is destroyed.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "app/AllocCounter.h"
#include "engine/store/SettingsStore.h"
#include "game/framework/CachedPrefs.h"
#include "game/framework/LocalDataHelper.h"
#include "game/framework/RateVersion.h"
#include "game/framework/StorageKeys.h"

namespace {

namespace fs = std::filesystem;
using game::CachedPrefs;
using game::LocalDataHelper;
namespace Keys = game::Constants::StorageKeys;

class CachedPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The cache is shared by the whole process. Detaching the store also drops the cached
        // values, so nothing from an earlier test shows through.
        CachedPrefs::SetStore(nullptr);
        // The language default is shared state too and does not go with the store: the language
        // test leaves it at German.
        LocalDataHelper::SetSystemLanguageDefault(game::Enums::Languages::English);
        store = engine::SettingsStore::InMemory();
        CachedPrefs::SetStore(store.get());
    }
    // Runs before the fixture's members are destroyed, so CachedPrefs never holds a pointer to a
    // dead store.
    void TearDown() override { CachedPrefs::SetStore(nullptr); }

    // Puts a value in the platform store as an earlier launch would have left it.
    void Stored(const char* key, int value) {
        // Writes past the cache, so it has to come before the key's first read through
        // CachedPrefs; a value already cached would hide it. A failed assertion here ends only
        // this helper, not the calling test.
        store->SetInt(key, value);
        ASSERT_TRUE(store->Flush());
    }

    std::unique_ptr<engine::SettingsStore> store;
};

TEST_F(CachedPrefsTest, BoolIsTrueOnlyForAStoredOne) {
    struct Case {
        const char* key;
        std::optional<int> stored;
        bool defaultValue;
        bool expected;
    };
    // The default counts only when the key is absent. Two and MinusOne have a default of true and
    // still read false, so an odd stored number does not fall back to the default.
    const Case cases[] = {
        {"AbsentTrue", std::nullopt, true, true},
        {"AbsentFalse", std::nullopt, false, false},
        {"One", 1, false, true},
        {"Zero", 0, true, false},
        {"Two", 2, true, false},
        {"MinusOne", -1, true, false},
    };
    for (const Case& c : cases) {
        if (c.stored) Stored(c.key, *c.stored);
    }
    for (const Case& c : cases) {
        EXPECT_EQ(CachedPrefs::GetBool(c.key, c.defaultValue), c.expected) << c.key;
    }
    CachedPrefs::SetBool("One", false);
    CachedPrefs::SetBool("Two", true);
    ASSERT_TRUE(CachedPrefs::Flush());
    // The fallback of -5 is a value no bool is stored as, so a missing key fails the check instead
    // of passing for 0 or 1.
    EXPECT_EQ(store->GetInt("One", -5), 0);
    EXPECT_EQ(store->GetInt("Two", -5), 1);
}

TEST_F(CachedPrefsTest, WritesReachTheStoreOnlyAtFlush) {
    Stored(Keys::PlayCount, 3);
    EXPECT_EQ(LocalDataHelper::PlayCount(), 3);
    LocalDataHelper::SetPlayCount(4);
    EXPECT_EQ(LocalDataHelper::PlayCount(), 4);
    // Asks the store directly, which still holds the 3 from before the set.
    EXPECT_EQ(store->GetInt(Keys::PlayCount, 0), 3) << "a set stays in the cache until Flush";

    // The first read fixes the value; a later read with another default does not change it.
    EXPECT_EQ(CachedPrefs::GetInt("Once", 7), 7);
    EXPECT_EQ(CachedPrefs::GetInt("Once", 9), 7);

    ASSERT_TRUE(CachedPrefs::Flush());
    EXPECT_EQ(store->GetInt(Keys::PlayCount, 0), 4);
    EXPECT_EQ(store->GetInt("Once", 0), 7) << "entries that were only read are written too";
}

TEST_F(CachedPrefsTest, FlushSurvivesReopeningTheFile) {
    // mkdtemp overwrites the six X characters in this buffer, so afterwards the string holds the
    // path of the real directory. That is why it is not const and why the clean-up can use it.
    std::string pattern = (fs::path(::testing::TempDir()) / "prefs-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    fs::path file = fs::path(pattern) / "settings.sqlite3";
    {
        // Lives only in this block, so the file is closed before it is opened a second time below.
        auto fileStore = engine::SettingsStore::Open(file);
        CachedPrefs::SetStore(fileStore.get());
        // This read matters beyond its check: it puts the default 1 in the cache, and the flush
        // below then writes it to the file.
        EXPECT_EQ(LocalDataHelper::Level(), 1);
        LocalDataHelper::SetQuestProgress2(0.75f);
        CachedPrefs::SetLong("Ghost", std::numeric_limits<std::int64_t>::max());
        CachedPrefs::SetString("Name", "Ahoy");
        ASSERT_TRUE(CachedPrefs::Flush());
        LocalDataHelper::SetLevel(5);  // never flushed
        // Detaching does not flush, so the 5 is lost and Level is 1 after the reopening. It must
        // also happen before the block ends and destroys fileStore.
        CachedPrefs::SetStore(nullptr);
    }
    auto reopened = engine::SettingsStore::Open(file);
    EXPECT_EQ(reopened->GetInt(Keys::Level, 0), 1) << "the default read before Flush is stored";
    EXPECT_EQ(reopened->GetFloat(Keys::QuestProgress2, 0), 0.75f);
    // A long is kept as decimal text, so the largest 64-bit value comes back digit for digit.
    EXPECT_EQ(reopened->GetString("Ghost", ""), "9223372036854775807");
    EXPECT_EQ(reopened->GetString("Name", ""), "Ahoy");
    CachedPrefs::SetStore(reopened.get());
    EXPECT_EQ(LocalDataHelper::Level(), 1);
    EXPECT_EQ(CachedPrefs::GetLong("Ghost", 0), std::numeric_limits<std::int64_t>::max());
    CachedPrefs::SetStore(nullptr);
    // Closes the file before its directory is removed.
    reopened.reset();
    fs::remove_all(pattern);
}

TEST_F(CachedPrefsTest, LongReadsDefaultUnlessTheWholeTextIsA64BitNumber) {
    struct Case {
        const char* text;
        std::int64_t expected;  // with a default of 42
    };
    // The lowest 64-bit number is accepted, while one past the highest gives the default and is
    // not clamped. A leading space, trailing letters and a decimal point are refused as well, even
    // though 12 or 1 could be read from the start of the text.
    const Case cases[] = {
        {"123", 123}, {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"abc", 42},  {"", 42},
        {"12x", 42},  {" 12", 42},
        {"1.5", 42},  {"9223372036854775808", 42},  // one past the largest
    };
    for (const Case& c : cases) {
        // Each text gets a key of its own, such as "Long 12x", so one cached result cannot answer
        // for another case.
        std::string key = std::string("Long ") + c.text;
        store->SetString(key, c.text);
    }
    ASSERT_TRUE(store->Flush());
    for (const Case& c : cases) {
        EXPECT_EQ(CachedPrefs::GetLong(std::string("Long ") + c.text, 42), c.expected) << c.text;
    }
    EXPECT_EQ(CachedPrefs::GetLong("Absent", 42), 42);
}

TEST_F(CachedPrefsTest, OfferReviewFollowsTheAppVersion) {
    EXPECT_EQ(game::ParseRateVersion("1.2.3"), 123);
    EXPECT_EQ(game::ParseRateVersion("1.0.0"), 100);
    // The dots drop out and the remaining digits form one number: 2.10 gives 210, just as 1.2.3
    // gives 123. Text that does not fit this form gives -1.
    EXPECT_EQ(game::ParseRateVersion("2.10"), 210);
    EXPECT_EQ(game::ParseRateVersion("1.0-beta"), -1);
    const int version = game::Constants::Social::RateVersion();
    EXPECT_EQ(version, game::ParseRateVersion(SWELLBOUND_VERSION));

    EXPECT_TRUE(LocalDataHelper::OfferReview()) << "a fresh install offers the review";
    LocalDataHelper::SetOfferReview(false);
    EXPECT_FALSE(LocalDataHelper::OfferReview());
    ASSERT_TRUE(CachedPrefs::Flush());
    // Declining stores the current version number rather than a 0 or 1, and offering again stores
    // 0. The review is offered while the stored number differs from the running version, which is
    // how an update brings the offer back.
    EXPECT_EQ(store->GetInt(Keys::OfferReview, -5), version);
    LocalDataHelper::SetOfferReview(true);
    ASSERT_TRUE(CachedPrefs::Flush());
    EXPECT_EQ(store->GetInt(Keys::OfferReview, -5), 0);

    // Answered under an earlier version: offered again.
    CachedPrefs::SetStore(nullptr);
    auto older = engine::SettingsStore::InMemory();
    // One less than the current version stands for an answer given before an update.
    older->SetInt(Keys::OfferReview, version - 1);
    CachedPrefs::SetStore(older.get());
    EXPECT_TRUE(LocalDataHelper::OfferReview());
    // The older store dies at the end of this body, before TearDown runs, so it has to be detached
    // here.
    CachedPrefs::SetStore(nullptr);
}

TEST_F(CachedPrefsTest, ClearedCachesDropUnflushedValuesAndReadTheStoreAgain) {
    Stored("Kept", 3);
    CachedPrefs::SetInt("Kept", 9);
    CachedPrefs::SetString("Name", "Ahoy");
    // Neither the 9 nor the name was flushed, so both are lost: Kept goes back to the stored 3,
    // and Name, which the store never had, gives the caller's default.
    CachedPrefs::ClearCaches();
    EXPECT_EQ(&CachedPrefs::Store(), store.get()) << "the store stays";
    EXPECT_EQ(CachedPrefs::GetInt("Kept", 0), 3);
    EXPECT_EQ(CachedPrefs::GetString("Name", "none"), "none");

    // Each store in memory starts empty: nothing carries over from the one before.
    CachedPrefs::SetStore(nullptr);
    // With no store given, CachedPrefs works on one in memory. The flush succeeds, yet the next
    // SetStore(nullptr) starts again with an empty one.
    CachedPrefs::SetInt("Gone", 1);
    ASSERT_TRUE(CachedPrefs::Flush());
    CachedPrefs::SetStore(nullptr);
    EXPECT_EQ(CachedPrefs::GetInt("Gone", 0), 0);
}

// The keys and defaults are the stored format: a changed spelling loses the player's values.
TEST_F(CachedPrefsTest, EveryValueHasItsKeyAndDefault) {
    struct IntCase {
        // Wrapped in std::function so that the table can mix plain functions with the lambdas that
        // turn bools into ints.
        std::function<int()> read;
        const char* key;
        int defaultValue;
    };
    // The keys are spelled out here instead of using the StorageKeys constants, so an edit to a
    // constant makes this test fail.
    const IntCase ints[] = {
        {LocalDataHelper::FurthestDistance, "FurthestDistance", 0},
        {LocalDataHelper::TopScore, "TopScore", 0},
        {LocalDataHelper::FurthestMilestoneIndex, "FurthestMilestoneIndex", -1},
        {LocalDataHelper::Level, "Level", 1},
        {LocalDataHelper::PlayCount, "PlayCount", 0},
        {LocalDataHelper::Checkpoint, "Checkpoint", -1},
        {LocalDataHelper::BombWarnings, "BombWarnings", 0},
        {LocalDataHelper::SharkWarnings, "SharkWarnings", 0},
        {LocalDataHelper::EagleWarnings, "EagleWarnings", 0},
        {LocalDataHelper::IcebergWarnings, "IcebergWarnings", 0},
        {LocalDataHelper::MantarayWarnings, "MantarayWarnings", 0},
        {LocalDataHelper::PentapusWarnings, "PentapusWarnings", 0},
        {LocalDataHelper::RiseTutorials, "RiseTutorials", 0},
        {LocalDataHelper::BirdsCollected, "BirdsCollected", 0},
        {LocalDataHelper::FishCollected, "FishCollected", 0},
        // Booleans are ints 1 and 0 under their keys.
        {[] { return int(LocalDataHelper::Sound()); }, "Sound", 1},
        {[] { return int(LocalDataHelper::Music()); }, "Music", 1},
        {[] { return int(LocalDataHelper::WaveTutorialComplete()); }, "WaveTutorialComplete", 0},
        {[] { return int(LocalDataHelper::RiseTutorialComplete()); }, "RiseTutorialComplete", 0},
        {[] { return int(LocalDataHelper::DiveTutorialComplete()); }, "DiveTutorialComplete", 0},
        {[] { return int(LocalDataHelper::BirdTutorialComplete()); }, "BirdTutorialComplete", 0},
        {[] { return int(LocalDataHelper::FishTutorialComplete()); }, "FishTutorialComplete ", 0},
    };
    // These reads must come before the flush: they are what puts each default in the cache.
    for (const IntCase& c : ints) EXPECT_EQ(c.read(), c.defaultValue) << c.key;
    for (auto read : {LocalDataHelper::QuestProgress1, LocalDataHelper::QuestProgress2,
                      LocalDataHelper::QuestProgress3}) {
        EXPECT_EQ(read(), 0.0f);
    }
    // Nothing has been set, so what gets written is just the defaults that the reads left behind.
    ASSERT_TRUE(CachedPrefs::Flush());
    for (const IntCase& c : ints) {
        EXPECT_TRUE(store->HasKey(c.key)) << c.key;
        // The fallback of -99 differs from every default in the table, including the two that are
        // -1.
        EXPECT_EQ(store->GetInt(c.key, -99), c.defaultValue) << c.key;
    }
    for (const char* key : {"QuestProgress1", "QuestProgress2", "QuestProgress3"}) {
        EXPECT_EQ(store->GetFloat(key, -1.0f), 0.0f) << key;
    }
    EXPECT_FALSE(store->HasKey("FishTutorialComplete")) << "the fish key ends in a space";

    LocalDataHelper::SetFishTutorialComplete(true);
    ASSERT_TRUE(CachedPrefs::Flush());
    EXPECT_EQ(store->GetInt("FishTutorialComplete ", 0), 1);
    EXPECT_FALSE(store->HasKey("FishTutorialComplete"));
}

TEST_F(CachedPrefsTest, LanguageDefaultsToTheSystemLanguageUntilStored) {
    // Read before the system language is known: a flush then stores no language at all.
    EXPECT_EQ(LocalDataHelper::Localization(), game::Enums::Languages::English);
    // Writes no language, unlike the other settings, whose defaults are stored once read. Had
    // English been stored, the Japanese default set next could not show through.
    ASSERT_TRUE(CachedPrefs::Flush());
    EXPECT_FALSE(store->HasKey(Keys::Localization));

    LocalDataHelper::SetSystemLanguageDefault(game::Enums::Languages::Japanese);
    EXPECT_EQ(LocalDataHelper::Localization(), game::Enums::Languages::Japanese);
    LocalDataHelper::SetLocalization(game::Enums::Languages::TraditionalChinese);
    ASSERT_TRUE(CachedPrefs::Flush());
    EXPECT_EQ(store->GetInt(Keys::Localization, -1), 61);

    // Detaching and attaching again empties the cache, so the language below comes from the store.
    // It must win over the German default.
    CachedPrefs::SetStore(nullptr);
    CachedPrefs::SetStore(store.get());
    LocalDataHelper::SetSystemLanguageDefault(game::Enums::Languages::German);
    EXPECT_EQ(LocalDataHelper::Localization(), game::Enums::Languages::TraditionalChinese);
}

TEST_F(CachedPrefsTest, WarmReadsAllocateNothing) {
    // At 200 characters the text does not fit a string's inline buffer, so returning it by copy
    // would allocate and be counted.
    const std::string longText(200, 't');
    CachedPrefs::SetString("Text", longText);
    // These first reads, and the two helper calls below, create the cache entries. That may
    // allocate, so it is done before the counter is read.
    CachedPrefs::GetLong("Ghost", 1);
    CachedPrefs::GetFloat("Float", 0.5f);
    CachedPrefs::GetInt("Int", 3);
    LocalDataHelper::WaveTutorialComplete();
    LocalDataHelper::OfferReview();

    const long long before = AllocCounter::Count();
    // Gathers the results so the reads have a visible use. Each pass adds 200 + 1 + 0 + 3 + 0 + 1
    // = 205: the float 0.5 is cut to 0, the tutorial is not complete and the review is on offer.
    long long sink = 0;
    for (int i = 0; i < 1000; ++i) {
        // The default is long too, so turning it into a std::string on each call would also show
        // up in the count.
        sink +=
            CachedPrefs::GetString("Text", "a default much too long for the small-string buffer")
                .size();
        sink += CachedPrefs::GetLong("Ghost", 1);
        sink += static_cast<long long>(CachedPrefs::GetFloat("Float", 0.5f));
        sink += CachedPrefs::GetInt("Int", 3);
        sink += LocalDataHelper::WaveTutorialComplete() ? 1 : 0;
        sink += LocalDataHelper::OfferReview() ? 1 : 0;
    }
    EXPECT_EQ(AllocCounter::Count() - before, 0);
    EXPECT_GT(sink, 0);
}

}  // namespace
