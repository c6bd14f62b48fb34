/*
 * Checks how the game picks, announces, stores and steps through its languages. Two plain tests
 * map locale names and the three environment variables to a language. The fixture tests build a
 * LocalizationManager from a small pack, then look at its current record, the Localize events a
 * listener collected, the stored choice and the font library's Han preference. Environment and
 * store have to be set before the manager is made, because the tests expect its starting language
 * as soon as MakeManager returns.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/store/SettingsStore.h"
#include "engine/ui/FontLibrary.h"
#include "game/framework/CachedPrefs.h"
#include "game/framework/EventManager.h"
#include "game/framework/Events.h"
#include "game/framework/LocalDataHelper.h"
#include "game/framework/StorageKeys.h"
#include "game/localization/LocalizationManager.h"
#include "tests/game/GameContextFixture.h"

namespace {

using game::Localization;
using game::LocalizationManager;
using game::Enums::Languages;
namespace Keys = game::Constants::StorageKeys;
namespace Events = game::Events;

// Sets the three locale variables for one test and puts back what was there.
class LocaleEnvironment {
public:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // An unset variable leaves its slot empty, which is not the same as a variable set to an empty
    // string. The destructor needs the difference to unset the first kind and restore the second.
    LocaleEnvironment() {
        for (int i = 0; i < 3; ++i)
            if (const char* v = ::getenv(kNames[i])) _saved[i] = v;
    }
    ~LocaleEnvironment() {
        for (int i = 0; i < 3; ++i) Set(kNames[i], _saved[i] ? _saved[i]->c_str() : nullptr);
    }
    // nullptr leaves the variable unset.
    void Use(const char* all, const char* messages, const char* lang) {
        Set("LC_ALL", all);
        Set("LC_MESSAGES", messages);
        Set("LANG", lang);
    }

private:
    // setenv copies the text, so the strings in _saved may go away once the destructor has passed
    // them on. The 1 makes it replace a value that is already there.
    static void Set(const char* name, const char* value) {
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // Copies, since a pointer from getenv may no longer hold once the variable is changed. The
    // index is the one used in kNames.
    std::optional<std::string> _saved[3];
};

TEST(Localization, LocaleNamesGiveTheirLanguageAndEverythingElseEnglish) {
    struct Case {
        const char* locale;
        Languages expected;
    };
    // The language part is compared without regard to case (RU_ru) and as a whole, so dee_DE does
    // not pass for German. For Chinese the region decides, but a script goes before it: zh-Hans-HK
    // is Simplified although zh_HK is Traditional. Languages the game lacks, such as el and nb,
    // give English.
    const Case cases[] = {
        {"pt_BR.UTF-8", Languages::Portuguese},
        {"pt_PT", Languages::Portuguese},
        {"el_GR.UTF-8", Languages::English},
        {"de_AT.ISO-8859-1@euro", Languages::German},
        {"es_MX", Languages::Spanish},
        {"fr_CA.UTF-8", Languages::French},
        {"it", Languages::Italian},
        {"ja_JP.eucJP", Languages::Japanese},
        {"ko_KR.UTF-8", Languages::Korean},
        {"RU_ru", Languages::Russian},
        {"zh_TW.UTF-8", Languages::TraditionalChinese},
        {"zh_HK", Languages::TraditionalChinese},
        {"zh_MO.UTF-8", Languages::TraditionalChinese},
        {"zh_CN.GB2312", Languages::SimplifiedChinese},
        {"zh_SG", Languages::SimplifiedChinese},
        {"zh-Hans-HK", Languages::SimplifiedChinese},
        {"zh-Hant", Languages::TraditionalChinese},
        {"zh", Languages::TraditionalChinese},
        {"C", Languages::English},
        {"C.UTF-8", Languages::English},
        {"POSIX", Languages::English},
        {"", Languages::English},
        {"en_GB.UTF-8", Languages::English},
        {"nb_NO.UTF-8", Languages::English},
        {"dee_DE", Languages::English},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Localization::LanguageForLocale(c.locale), c.expected) << c.locale;
}

TEST(Localization, TheFirstSetLocaleVariableIsTheSystemLanguage) {
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        Languages expected;
    };
    // A null removes the variable, while "" sets it to nothing, and both are passed over: the
    // third row falls through two empty values to the German LANG.
    const Case cases[] = {
        {"ja_JP.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8", Languages::Japanese},
        {nullptr, "fr_FR.UTF-8", "de_DE.UTF-8", Languages::French},
        {"", "", "de_DE.UTF-8", Languages::German},
        // A set "C" is a choice of its own, not a gap to look past.
        {"C", "fr_FR.UTF-8", "de_DE.UTF-8", Languages::English},
        {nullptr, nullptr, "POSIX", Languages::English},
        {nullptr, nullptr, nullptr, Languages::English},
    };
    LocaleEnvironment env;
    for (const Case& c : cases) {
        // Use sets all three variables, so no row inherits a value from the row before it.
        env.Use(c.all, c.messages, c.lang);
        // Streaming a null const char* is undefined, so an unset variable is printed as a dash.
        EXPECT_EQ(Localization::DefaultLanguage(), c.expected)
            << (c.all ? c.all : "-") << " / " << (c.messages ? c.messages : "-") << " / "
            << (c.lang ? c.lang : "-");
    }
}

// Records what Game.Localize announced.
struct LocalizeLog : game::BaseComponent {
    // Addresses rather than copies, so a test can tell that the announced record is the manager's
    // own and not merely an equal one.
    std::vector<const Localization*> announced;
    void SubscribeEvents() override {
        static const int ids[] = {Events::Game::Localize};
        game::EventManager::Global()->Subscribe(this, ids);
    }
    void OnEvent(int, const game::Payload& data) override {
        announced.push_back(data.Get<const Localization*>());
    }
};

// The records keep the order given, which is the order in which Next() and Previous() walk. Only
// id and name are filled in; the texts stay as a new Localization has them.
game::LocalizationPack PackOf(std::initializer_list<Languages> languages) {
    game::LocalizationPack pack;
    for (Languages id : languages) {
        Localization l;
        l.LocalizationId = id;
        l.LocalizationName = Name(id);
        pack.Localizations.push_back(l);
    }
    return pack;
}

class LocalizationManagerTest : public game::testing::GameContextFixture {
protected:
    void SetUp() override {
        GameContextFixture::SetUp();
        // The log exists before any manager does, so an announcement made while the manager starts
        // is caught too.
        log = &scene.CreateObject("Log").AddComponent<LocalizeLog>();
    }
    // The pack goes in through the configuring callback, so the manager is not added first and
    // given its languages later. The object belongs to the scene, and the reference is good for as
    // long as the scene keeps it.
    LocalizationManager& MakeManager(game::LocalizationPack pack) {
        return scene.CreateObject("Localization")
            .AddComponentWith<LocalizationManager>(
                [&](LocalizationManager& m) { m.Localizations = std::move(pack); });
    }
    // As an earlier launch left it in the store.
    static void Stored(int language) {
        // Writes to the store beneath CachedPrefs, then drops the cached values so that the
        // manager's next read comes from the store. A failed flush leaves just this helper and not
        // the calling test, because ASSERT_TRUE returns from the function it stands in.
        game::CachedPrefs::Store().SetInt(Keys::Localization, language);
        ASSERT_TRUE(game::CachedPrefs::Store().Flush());
        game::CachedPrefs::ClearCaches();
    }

    // A fixture member, so the variables are put back after each test, even one that a failed
    // assertion ended early.
    LocaleEnvironment env;
    LocalizeLog* log = nullptr;
};

TEST_F(LocalizationManagerTest, AFreshStoreStartsInTheSystemLanguageAndAnnouncesItOnce) {
    env.Use(nullptr, nullptr, "de_DE.UTF-8");
    LocalizationManager& m =
        MakeManager(PackOf({Languages::English, Languages::German, Languages::Spanish}));
    EXPECT_EQ(LocalizationManager::Instance, &m);
    // A few frames, in which a second announcement would show up in the log.
    loop.RunFor(0.1f);

    EXPECT_EQ(m.CurrentLocalization().LocalizationId, Languages::German);
    // An assertion that stops the test, since the next line reads element 0.
    ASSERT_EQ(log->announced.size(), 1u);
    EXPECT_EQ(log->announced[0], &m.CurrentLocalization());
    // Starting is not choosing: nothing is stored until the player steps the language.
    EXPECT_FALSE(game::CachedPrefs::Store().HasKey(Keys::Localization));
}

TEST_F(LocalizationManagerTest, StartingInEnglishAnnouncesNothing) {
    env.Use("C", nullptr, nullptr);
    // German stands first in the pack, so the English result cannot come from simply taking the
    // first record.
    LocalizationManager& m = MakeManager(PackOf({Languages::German, Languages::English}));
    loop.RunFor(0.1f);
    EXPECT_EQ(m.CurrentLocalization().LocalizationId, Languages::English);
    EXPECT_TRUE(log->announced.empty());
}

TEST_F(LocalizationManagerTest, AStoredChoiceWinsOverTheSystemLanguage) {
    env.Use("pt_BR.UTF-8", nullptr, nullptr);
    Stored(static_cast<int>(Languages::SimplifiedChinese));
    // The pack holds Portuguese as well, so the system language would have been usable; the stored
    // number alone leads to Simplified Chinese. The Han preference has to follow at start, before
    // any step is taken or frame run.
    LocalizationManager& m = MakeManager(
        PackOf({Languages::English, Languages::Portuguese, Languages::SimplifiedChinese}));
    EXPECT_EQ(m.CurrentLocalization().LocalizationId, Languages::SimplifiedChinese);
    EXPECT_EQ(engine::FontLibrary::Shared().HanPreference(), engine::HanRegion::SimplifiedChinese);
}

TEST_F(LocalizationManagerTest, AStoredLanguageThePackLacksReadsAsEnglish) {
    env.Use("ja_JP.UTF-8", nullptr, nullptr);
    for (int stored : {6, 9, -1}) {  // not a language; Russian, absent from this pack; garbage
        Stored(stored);
        // Japanese, the system language, is in the pack and German comes first. English therefore
        // shows that an unusable stored number falls back neither to the locale nor to the first
        // record.
        LocalizationManager& m =
            MakeManager(PackOf({Languages::German, Languages::English, Languages::Japanese}));
        EXPECT_EQ(m.CurrentLocalization().LocalizationId, Languages::English) << stored;
    }
}

TEST_F(LocalizationManagerTest, SteppingWrapsStoresAndAnnouncesEachChoice) {
    env.Use("C", nullptr, nullptr);
    LocalizationManager& m =
        MakeManager(PackOf({Languages::English, Languages::German, Languages::Spanish}));
    struct Step {
        bool next;
        Languages expected;
    };
    // Indices in the pack of three, starting from English at 0: back to 2, on to 0, on to 1, back
    // to 0.
    const Step steps[] = {
        {false, Languages::Spanish},  // back from the first wraps to the last
        {true, Languages::English},   // on from the last wraps to the first
        {true, Languages::German},
        {false, Languages::English},
    };
    for (const Step& s : steps) {
        // Comparing with the count before the step shows that one step makes exactly one
        // announcement.
        const std::size_t before = log->announced.size();
        s.next ? m.Next() : m.Previous();
        const Localization& current = m.CurrentLocalization();
        EXPECT_EQ(current.LocalizationId, s.expected);
        EXPECT_EQ(game::LocalDataHelper::Localization(), s.expected);
        ASSERT_EQ(log->announced.size(), before + 1);
        EXPECT_EQ(log->announced.back(), &current);
    }
    // LocalDataHelper sees a choice at once, but Store() reads beneath the cache, so the last
    // choice has to be flushed before it is looked up there. The -1 would mean that no value was
    // stored.
    ASSERT_TRUE(game::CachedPrefs::Flush());
    EXPECT_EQ(game::CachedPrefs::Store().GetInt(Keys::Localization, -1),
              static_cast<int>(Languages::English));
}

TEST_F(LocalizationManagerTest, TheHanGlyphFormsFollowTheLanguage) {
    env.Use("C", nullptr, nullptr);
    LocalizationManager& m = MakeManager(
        PackOf({Languages::Japanese, Languages::TraditionalChinese, Languages::Korean}));
    // The locale gives English, which this pack lacks, so the manager begins at the first record,
    // Japanese. The first Next() therefore lands on Traditional Chinese and the third wraps round
    // to Japanese.
    const engine::HanRegion expected[] = {engine::HanRegion::TraditionalChinese,
                                          engine::HanRegion::Korean, engine::HanRegion::Japanese};
    for (engine::HanRegion region : expected) {
        m.Next();
        EXPECT_EQ(engine::FontLibrary::Shared().HanPreference(), region);
    }
}

}  // namespace
