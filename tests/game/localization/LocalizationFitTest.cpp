/*
 * Checks that the texts of each language in the localization pack can be drawn and fit their place
 * on screen. One test walks the text fields character by character and asks the font library for
 * glyphs in the face chosen for the whole string. The other builds the longest form of each text,
 * such as a quest line with its largest number and noun, lays it out at the font size of its box
 * and compares lines and width. Both choose the face from the text and the language's Han region,
 * so a text is judged in the font it would be drawn with. The box sizes are written out here by
 * hand, so a changed screen layout needs the same change in these constants.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/FontLibrary.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"
#include "game/localization/LocalizationPack.h"
#include "game/localization/TextFormat.h"

namespace {

using engine::FontFace;
using engine::FontLibrary;
using game::FormatText;
using game::Localization;

// A box on the 1920 x 1080 interface canvas, in canvas units (one pixel at that size).
struct Box {
    // Used only in failure messages, to say where the text does not fit.
    const char* Screen;
    int FontSize;
    int Width;
    // The number of lines the text may take. Above 1 the text is wrapped at Width; otherwise it is
    // laid out as a single run and only measured.
    int Lines;
};

// The boxes of the screens that show each kind of text, as laid out on the canvas: sized for the
// narrowest window (4:3 keeps 1440 of the canvas's width).
constexpr Box kChainEntry{"HUD chain entry", 40, 560, 1};
constexpr Box kDistance{"HUD distance", 64, 420, 1};
constexpr Box kHudLabel{"HUD checkpoint and milestone lines", 40, 700, 1};
constexpr Box kLevel{"level line", 48, 700, 1};
constexpr Box kQuest{"quest line", 36, 1250, 1};
constexpr Box kMastery{"mastery line", 36, 1000, 1};
constexpr Box kTip{"tutorial and tip text", 40, 1200, 2};
// The instruction band of the first runs' lessons.
constexpr Box kLesson{"lesson instruction", 44, 1040, 2};
constexpr Box kValue{"option value", 40, 380, 1};
constexpr Box kLabel{"option and result label", 36, 420, 1};
constexpr Box kButton{"button caption", 40, 360, 1};
constexpr Box kLink{"privacy link", 36, 620, 1};
constexpr Box kTitle{"screen title", 72, 900, 1};
constexpr Box kPrompt{"review question", 40, 1000, 3};
constexpr Box kGhostName{"ghost name", 36, 320, 1};
constexpr Box kGhostLabel{"ghost label", 56, 800, 1};

// One text to measure, with the box it belongs to. Field and Text are copies of their own, while
// In points at one of the constants above, which exist for the whole program, so samples stay
// valid after the function that builds them returns.
struct Sample {
    std::string Field;
    std::string Text;
    const Box* In;
};

// The widest form each text takes on screen: numbers at their longest, every noun a quest may
// name, the single-run wrap and the percentage.
std::vector<Sample> LongestTexts(const Localization& l) {
    std::vector<Sample> out;
    // Keeps the address of the box, so only the namespace constants may be passed: a local or
    // temporary Box would leave a dangling pointer in the returned samples.
    auto add = [&](std::string field, std::string text, const Box& box) {
        out.push_back({std::move(field), std::move(text), &box});
    };
    for (const std::string* action :
         {&l.Dive, &l.Glide, &l.Jump, &l.GlideToWaveFront, &l.GlideToWaveTop, &l.DropOnWave,
          &l.DiveToWave, &l.DiveUnder, &l.GlideOver, &l.CloseCall, &l.Bird, &l.Fish})
        add("chain entry", *action + " 150", kChainEntry);
    // With a pattern like "{0}x {1}" this measures "12x 99999": a two-digit entry count and a
    // five-digit total.
    add("ChainFormat", FormatText(l.ChainFormat, {"12", "99999"}), kChainEntry);
    add("Metre", "99999" + l.Metre, kDistance);
    add("Checkpoint", l.Checkpoint + "   9999" + l.Metre, kHudLabel);
    add("Discovered", l.Discovered, kHudLabel);
    add("LevelFormat", FormatText(l.LevelFormat, {"99"}), kLevel);
    add("LevelUp", l.LevelUp, kLevel);

    // Where plurals take a suffix it is one letter at most.
    const bool suffix = l.LocalizationId == game::Enums::Languages::English ||
                        l.LocalizationId == game::Enums::Languages::Spanish ||
                        l.LocalizationId == game::Enums::Languages::French ||
                        l.LocalizationId == game::Enums::Languages::Portuguese;
    // The "s" stands in for the suffix's width and is not meant as correct grammar. In the other
    // languages the noun is measured as it is.
    auto plural = [&](const std::string& noun) { return suffix ? noun + "s" : noun; };
    // Each quest text with the nouns it is filled with and whether a single-run quest wraps it;
    // distances and points run to five digits, counts to three.
    struct QuestFormat {
        const char* Field;
        const std::string& Format;
        // Pointers, since a vector cannot hold references. They point into l, which outlives this
        // call. An empty list means the format is filled with a number alone.
        std::vector<const std::string*> Nouns;
        bool Wrapped;
    };
    // Each entry gives one sample for each noun, so GlideOverQuest yields five, and an entry
    // without nouns yields one. The list is kept by hand: a new quest text is measured only once
    // it has an entry here.
    const QuestFormat quests[] = {
        {"CollectQuest", l.CollectQuest, {&l.Fish, &l.Bird}, true},
        {"SailQuest", l.SailQuest, {}, false},
        {"JumpQuest", l.JumpQuest, {&l.Wave}, true},
        {"GlideQuest", l.GlideQuest, {}, false},
        {"GlideTotalQuest", l.GlideTotalQuest, {}, false},
        {"DiveQuest", l.DiveQuest, {}, false},
        {"DiveTotalQuest", l.DiveTotalQuest, {}, false},
        {"DiveWaveQuest", l.DiveWaveQuest, {&l.Wave}, false},
        {"DiveWaveChainQuest", l.DiveWaveChainQuest, {&l.Wave}, false},
        {"AerialWaveQuest", l.AerialWaveQuest, {&l.Wave}, true},
        {"DiveCatchWaveQuest", l.DiveCatchWaveQuest, {&l.Wave}, true},
        {"WaveDropQuest", l.WaveDropQuest, {&l.Wave}, true},
        {"GlideOverQuest",
         l.GlideOverQuest,
         {&l.Wave, &l.Bomb, &l.Shark, &l.Iceberg, &l.Eagle},
         true},
        {"DiveUnderQuest", l.DiveUnderQuest, {&l.Bomb, &l.Shark, &l.Pentapus, &l.Iceberg}, true},
        {"DivePastQuest", l.DivePastQuest, {&l.Stingray}, true},
        {"AvoidWhaleQuest", l.AvoidWhaleQuest, {&l.Whale}, true},
        {"SpiritScoreTotalQuest", l.SpiritScoreTotalQuest, {}, false},
        {"SpiritScoreChainQuest", l.SpiritScoreChainQuest, {}, false},
        {"SpiritChainCountQuest", l.SpiritChainCountQuest, {}, false},
    };
    for (const QuestFormat& q : quests) {
        std::vector<std::string> texts;
        // Without a noun, the five-digit number fills the format's only argument. With nouns, a
        // three-digit count is the first argument and the noun the second.
        if (q.Nouns.empty()) texts.push_back(FormatText(q.Format, {"99999"}));
        for (const std::string* noun : q.Nouns)
            texts.push_back(FormatText(q.Format, {"999", plural(*noun)}));
        for (std::string& text : texts) {
            // The single-run pattern goes around the finished quest text first; the percentage is
            // then added outside it, so the measured line contains both.
            if (q.Wrapped) text = FormatText(l.SingleRunQuest, {text});
            add(q.Field, text + " (99%)", kQuest);
        }
    }
    // Both counters are set to four digits, and the noun is the thing that the mastery counts:
    // birds for gliding, fish for diving.
    add("GlideMastery", l.GlideMastery + "  9999/9999 " + plural(l.Bird), kMastery);
    add("DiveMastery", l.DiveMastery + "  9999/9999 " + plural(l.Fish), kMastery);

    struct Plain {
        const char* Field;
        const std::string& Text;
        const Box& In;
    };
    // SpeedTip is listed twice because it has to fit two boxes. The lesson band is the tighter
    // one, with larger type (44 against 40) and less width (1040 against 1200). Checkpoint is here
    // as a plain label besides its longer HUD form above.
    const Plain plain[] = {
        {"TapTutorial", l.TapTutorial, kLesson},
        {"SlideDownTutorial", l.SlideDownTutorial, kLesson},
        {"JumpTutorial", l.JumpTutorial, kLesson},
        {"GlideTutorial", l.GlideTutorial, kLesson},
        {"GlideDiveTutorial", l.GlideDiveTutorial, kLesson},
        {"DiveRiseTutorial", l.DiveRiseTutorial, kLesson},
        {"CollectBirdsTip", l.CollectBirdsTip, kLesson},
        {"CollectFishTip", l.CollectFishTip, kLesson},
        {"SpeedTip", l.SpeedTip, kTip},
        {"SpeedTip", l.SpeedTip, kLesson},
        {"DiveTip", l.DiveTip, kTip},
        {"WhaleTip", l.WhaleTip, kTip},
        {"SharkTip", l.SharkTip, kTip},
        {"DrownTip", l.DrownTip, kTip},
        {"BombTip", l.BombTip, kTip},
        {"IcebergTip", l.IcebergTip, kTip},
        {"PentapusTip", l.PentapusTip, kTip},
        {"StingrayTip", l.StingrayTip, kTip},
        {"EagleTip", l.EagleTip, kTip},
        {"LocalizationName", l.LocalizationName, kValue},
        {"On", l.On, kValue},
        {"Off", l.Off, kValue},
        {"Start", l.Start, kValue},
        {"Music", l.Music, kLabel},
        {"Sound", l.Sound, kLabel},
        {"Language", l.Language, kLabel},
        {"Checkpoint", l.Checkpoint, kLabel},
        {"Analytics", l.Analytics, kLabel},
        {"DistanceSailed", l.DistanceSailed, kLabel},
        {"StylePoints", l.StylePoints, kLabel},
        {"BirdsCollected", l.BirdsCollected, kLabel},
        {"FishCollected", l.FishCollected, kLabel},
        {"Score", l.Score, kLabel},
        {"Save", l.Save, kButton},
        {"Retry", l.Retry, kButton},
        {"Continue", l.Continue, kButton},
        {"Accept", l.Accept, kButton},
        {"Decline", l.Decline, kButton},
        {"Privacy", l.Privacy, kLink},
        {"Options", l.Options, kTitle},
        {"Paused", l.Paused, kTitle},
        {"GameOver", l.GameOver, kTitle},
        {"ReviewPrompt", l.ReviewPrompt, kPrompt},
        {"Me", l.Me, kGhostName},
        {"DefeatPlayer", l.DefeatPlayer, kGhostLabel},
        {"NewTopScore", l.NewTopScore, kGhostLabel},
    };
    for (const Plain& p : plain) add(p.Field, p.Text, p.In);
    return out;
}

// The face a language's CJK text must be drawn with.
FontFace CjkFaceFor(game::Enums::Languages language) {
    // The result is compared only for texts that contain at least one CJK character. For a
    // language outside these four the expected face is then Latin, so a stray CJK character in
    // such a record is reported if it pulls in another face.
    switch (language) {
        case game::Enums::Languages::TraditionalChinese:
            return FontFace::TraditionalChinese;
        case game::Enums::Languages::SimplifiedChinese:
            return FontFace::SimplifiedChinese;
        case game::Enums::Languages::Japanese:
            return FontFace::Japanese;
        case game::Enums::Languages::Korean:
            return FontFace::Korean;
        default:
            return FontFace::Latin;
    }
}

class LocalizationFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so a missing font shows up as
        // one message with the setup hint and not as a long series of glyph errors.
        ASSERT_TRUE(fonts.HasFace(FontFace::Latin)) << "run tools/setup (fonts-dejavu-core)";
        for (FontFace face : {FontFace::SimplifiedChinese, FontFace::TraditionalChinese,
                              FontFace::Japanese, FontFace::Korean})
            ASSERT_TRUE(fonts.HasFace(face)) << "run tools/setup (fonts-noto-cjk)";
    }
    FontLibrary& fonts = FontLibrary::Shared();
    // Loaded again for each test, because GoogleTest creates a new fixture object each time; the
    // font library above is one shared instance.
    const game::LocalizationPack pack = game::LoadLocalizationPack(SWELLBOUND_DATA_DIR);
};

TEST_F(LocalizationFitTest, EveryCharacterOfEveryRecordHasAGlyphInTheFaceItIsDrawnWith) {
    for (const Localization& l : pack.Localizations) {
        const engine::HanRegion han = game::HanRegionFor(l.LocalizationId);
        // The table pairs a name with a pointer to the member, so a text field added to it is
        // checked here without further changes.
        for (const Localization::TextField& field : Localization::Texts) {
            const std::string& text = l.*field.Member;
            // One face serves the whole string. Digits, punctuation and Latin letters inside a
            // Japanese sentence must therefore exist in the Japanese face as well.
            const FontFace face = fonts.ChooseFace(text, han);
            bool needsCjk = false;
            // The loop has no increment of its own: Next moves i past the character it decodes,
            // which may take several bytes.
            for (std::size_t i = 0; i < text.size();) {
                const char32_t c = engine::utf8::Next(text, i);
                // Stays true after the first CJK character, so one such character is enough to
                // require the regional face for the whole text.
                needsCjk = needsCjk || engine::utf8::IsCJK(c);
                EXPECT_TRUE(fonts.Provides(face, c))
                    << Name(l.LocalizationId) << " " << field.Name << ": no glyph for U+"
                    << std::hex << static_cast<unsigned>(c) << " in " << fonts.FaceFamily(face);
            }
            // Chinese, Japanese and Korean are drawn with their own regional forms.
            if (needsCjk) {
                EXPECT_EQ(face, CjkFaceFor(l.LocalizationId))
                    << Name(l.LocalizationId) << " " << field.Name;
            }
        }
    }
}

TEST_F(LocalizationFitTest, TheLongestFormOfEveryTextFitsItsBox) {
    engine::TextLayout layout;
    int checked = 0;
    for (const Localization& l : pack.Localizations) {
        const engine::HanRegion han = game::HanRegionFor(l.LocalizationId);
        for (const Sample& s : LongestTexts(l)) {
            const FontFace face = fonts.ChooseFace(s.Text, han);
            const Box& box = *s.In;
            // A width of 0 leaves one-line boxes unwrapped, so a text that is too long shows in
            // Width() and is not folded onto a second line. Boxes with more lines wrap at their
            // own width, and a text that is too long shows in LineCount().
            layout.Build(fonts, s.Text, face, box.FontSize, box.Lines > 1 ? box.Width : 0);
            EXPECT_LE(layout.LineCount(), box.Lines)
                << Name(l.LocalizationId) << " " << s.Field << " \"" << s.Text << "\" in the "
                << box.Screen;
            EXPECT_LE(layout.Width(), box.Width) << Name(l.LocalizationId) << " " << s.Field
                                                 << " \"" << s.Text << "\" in the " << box.Screen;
            ++checked;
        }
    }
    // Keeps the test from passing on an empty or shortened pack. Each record gives 93 samples, so
    // ten records stop at 930 and eleven reach 1023, above the 990 asked for. With eleven records,
    // taking three samples out of LongestTexts is already enough to fail, since 11 x 90 is not
    // greater than itself.
    EXPECT_GT(checked, 11 * 90);
}

}  // namespace
