/*
 * Checks which font face FontLibrary picks for a text, what it does when a font is not installed,
 * and how glyphs are drawn at several sizes into one atlas that can grow. The tests use the fonts
 * of the machine: where the CJK fonts are missing, those that need them are skipped. Warnings are
 * caught by a log sink that writes through g_lines, which a test points at its own vector and
 * resets before that vector goes away. Tests that change settings or count warnings build their
 * own library, so the shared one is left alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/TextBlock.h"

namespace {

using engine::FontFace;
using engine::FontLibrary;
using engine::HanRegion;

// Null outside a capturing test, and Capture then drops the line.
std::vector<std::string>* g_lines = nullptr;
void Capture(engine::LogLevel, const char* line) {
    if (g_lines) g_lines->push_back(line);
}

// face is the exact choice expected. The family is matched only in part, as installed names can
// carry more words around it.
struct LanguageCase {
    const char* language;
    const char* text;
    HanRegion hint;
    FontFace face;
    const char* family;  // a substring of the chosen family
};

// One interface line per language; each must get a face that shows it and rasterise to visible
// pixels.
const LanguageCase kLanguages[] = {
    {"English", "Distance sailed", HanRegion::Auto, FontFace::Latin, "DejaVu"},
    {"German", "Gesegelte Strecke: Möwe, Größe", HanRegion::Auto, FontFace::Latin, "DejaVu"},
    {"Spanish", "¡Distancia navegada, señor!", HanRegion::Auto, FontFace::Latin, "DejaVu"},
    {"French", "Distance parcourue, élève", HanRegion::Auto, FontFace::Latin, "DejaVu"},
    {"Italian", "Distanza percorsa, più città", HanRegion::Auto, FontFace::Latin, "DejaVu"},
    {"Portuguese", "Distância navegada, ação", HanRegion::Auto, FontFace::Latin, "DejaVu"},
    {"Russian", "Пройденное расстояние", HanRegion::Auto, FontFace::Latin, "DejaVu"},
    {"TraditionalChinese", "航行距離", HanRegion::TraditionalChinese, FontFace::TraditionalChinese,
     "CJK TC"},
    {"SimplifiedChinese", "航行距离", HanRegion::SimplifiedChinese, FontFace::SimplifiedChinese,
     "CJK SC"},
    {"Korean", "항해한 거리", HanRegion::Auto, FontFace::Korean, "CJK KR"},
    {"Japanese", "航海した距離", HanRegion::Auto, FontFace::Japanese, "CJK JP"},
};

TEST(FontLibrary, ChoosesAFaceThatShowsEachInterfaceLanguage) {
    FontLibrary& fonts = FontLibrary::Shared();
    // The Latin font is required, so its absence fails the test, while missing CJK fonts only skip
    // it.
    ASSERT_TRUE(fonts.HasFace(FontFace::Latin)) << "install fonts-dejavu-core";
    if (!fonts.HasFace(FontFace::SimplifiedChinese))
        GTEST_SKIP() << "fonts-noto-cjk is not installed";
    for (const LanguageCase& c : kLanguages) {
        SCOPED_TRACE(c.language);
        FontFace face = fonts.ChooseFace(c.text, c.hint);
        EXPECT_EQ(face, c.face);
        EXPECT_NE(fonts.FaceFamily(face).find(c.family), std::string::npos)
            << fonts.FaceFamily(face);

        engine::TextBlock block;
        block.SetText(c.text);
        block.Update(fonts, 32, 0, 1.0f, c.hint, engine::HorizontalAlign::Left);
        const engine::UIBitmap& b = block.Bitmap(fonts);
        // Also keeps the area below from being zero, which would let a nearly empty bitmap pass.
        EXPECT_GT(b.ContentWidth(), 32);
        // Real glyphs, not empty boxes: a good share of the text's area is inked.
        EXPECT_GT(b.CoveredPixels(), b.ContentWidth() * b.ContentHeight() / 20);
    }
}

TEST(FontLibrary, HanPreferenceDecidesTextWithoutKanaOrHangul) {
    FontLibrary fonts;
    if (!fonts.HasFace(FontFace::TraditionalChinese))
        GTEST_SKIP() << "fonts-noto-cjk is not installed";
    fonts.SetHanPreference(HanRegion::TraditionalChinese);
    // These two characters are used in Chinese and Japanese alike, so the text alone does not
    // settle the face.
    EXPECT_EQ(fonts.ChooseFace("海浪"), FontFace::TraditionalChinese);
    // Kana marks a Japanese text whatever the preference.
    EXPECT_EQ(fonts.ChooseFace("海のなみ"), FontFace::Japanese);
    // An explicit hint wins over the preference.
    EXPECT_EQ(fonts.ChooseFace("海浪", HanRegion::SimplifiedChinese), FontFace::SimplifiedChinese);
}

TEST(FontLibrary, MissingCJKFontWarnsOnceNamingThePackageAndFallsBackToDejaVu) {
    FontLibrary::Config config;
    // Only the CJK names are replaced; the Latin family keeps its default, so there is something
    // to fall back to.
    config.cjkFamilies = {"No Such Family SC", "No Such Family TC", "No Such Family JP",
                          "No Such Family KR"};
    FontLibrary fonts(config);
    std::vector<std::string> lines;
    g_lines = &lines;
    // Set after the library is built, and the warning is still caught: fonts are looked up when a
    // face is first needed, not in the constructor.
    engine::Log::SetSink(&Capture);
    FontFace first = fonts.ChooseFace("航行距离");
    FontFace second = fonts.ChooseFace("항해한 거리");
    engine::Log::SetSink(nullptr);
    g_lines = nullptr;

    EXPECT_EQ(first, FontFace::Latin);
    EXPECT_EQ(second, FontFace::Latin);
    EXPECT_FALSE(fonts.HasFace(FontFace::SimplifiedChinese));
    // Two texts in different scripts, Han and Hangul, asked for a missing font, yet there is one
    // line.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("fonts-noto-cjk"), std::string::npos) << lines[0];
    // The counter also covers the HasFace call above, which ran after the sink was taken away.
    EXPECT_EQ(fonts.MissingFontWarnings(), 1);
    // Text still lays out with the fallback face (as boxes), it does not vanish.
    engine::TextBlock block;
    block.SetText("航行距离");
    block.Update(fonts, 24, 0, 1.0f, HanRegion::Auto, engine::HorizontalAlign::Left);
    EXPECT_GT(block.PreferredWidthPx(), 0);
}

TEST(FontLibrary, MissingLatinFontWarnsNamingDejaVuAndUsesASubstitute) {
    FontLibrary::Config config;
    config.latinFamily = "No Such Latin Family";
    FontLibrary fonts(config);
    std::vector<std::string> lines;
    g_lines = &lines;
    engine::Log::SetSink(&Capture);
    // This question is what sets off the lookup and so the warning; the sink has to be in place by
    // now.
    const bool has = fonts.HasFace(FontFace::Latin);
    engine::Log::SetSink(nullptr);
    g_lines = nullptr;
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("fonts-dejavu-core"), std::string::npos) << lines[0];
    // Whatever fontconfig offers instead still shows text.
    if (has) {
        EXPECT_NE(fonts.FaceFamily(FontFace::Latin), "No Such Latin Family");
        EXPECT_GT(fonts.LineHeight(FontFace::Latin, 20), 0);
    }
}

}  // namespace

namespace {

// A full atlas doubles its height: the glyphs it holds keep their place and their pixels, and the
// next ones are drawn too.
// One font serves a face at every size: going back and forth between sizes must give each size the
// metrics, kerning and glyphs a library that only ever used that size gives.
TEST(FontLibrary, SizesTakenInTurnMatchEachSizeTakenAlone) {
    FontLibrary mixed{FontLibrary::Config{}};
    struct Seen {
        int lineHeight, ascent, kerning, width, advance, covered;
    };
    // Gathers everything that depends on the size. When there is no glyph, width and advance stay
    // -1, which no drawn glyph gives.
    const auto look = [](FontLibrary& fonts, int size, char32_t c) {
        const engine::GlyphBitmap* g = fonts.Glyph(FontFace::Latin, size, c);
        Seen seen{fonts.LineHeight(FontFace::Latin, size),
                  fonts.Ascent(FontFace::Latin, size),
                  fonts.Kerning(FontFace::Latin, size, U'A', U'V'),
                  -1,
                  -1,
                  0};
        if (!g) return seen;
        seen.width = g->width;
        seen.advance = g->advance;
        for (int y = 0; y < g->height; ++y) {
            int step = 0;
            // CoverageRow sets step to the distance between neighbouring pixels in the row, so
            // pixel x is at row[x * step].
            const std::uint8_t* row = fonts.CoverageRow(*g, y, step);
            for (int x = 0; x < g->width; ++x) seen.covered += row[x * step];
        }
        return seen;
    };
    // Returns to 14 and 48 after other sizes. The third step draws a new glyph at 14 straight
    // after 48, and the last asks again for the g already seen at 48.
    const int sizes[] = {14, 48, 14, 30, 48};
    const char32_t glyphs[] = {U'A', U'g', U'W', U'Ж', U'g'};
    for (int i = 0; i < 5; ++i) {
        // New in each round, so it has never been set to another size, while mixed carries its
        // state through all five.
        FontLibrary alone{FontLibrary::Config{}};
        const Seen a = look(mixed, sizes[i], glyphs[i]), b = look(alone, sizes[i], glyphs[i]);
        // Without this, two missing glyphs would match each other with -1 and the round would
        // prove nothing.
        ASSERT_GT(b.width, 0) << "size " << sizes[i];
        EXPECT_EQ(a.lineHeight, b.lineHeight) << "size " << sizes[i];
        EXPECT_EQ(a.ascent, b.ascent) << "size " << sizes[i];
        EXPECT_EQ(a.kerning, b.kerning) << "size " << sizes[i];
        EXPECT_EQ(a.width, b.width) << "size " << sizes[i];
        EXPECT_EQ(a.advance, b.advance) << "size " << sizes[i];
        EXPECT_EQ(a.covered, b.covered) << "size " << sizes[i];
    }
    // Guards against a library that ignores the size, which would pass all the comparisons above.
    EXPECT_NE(mixed.LineHeight(FontFace::Latin, 14), mixed.LineHeight(FontFace::Latin, 48));
}

TEST(FontLibrary, AFullAtlasGrowsAndKeepsTheGlyphsItHolds) {
    FontLibrary fonts{FontLibrary::Config{}};
    const engine::GlyphBitmap* first = fonts.Glyph(FontFace::Latin, 120, U'A');
    ASSERT_NE(first, nullptr);
    ASSERT_GE(first->atlasX, 0);
    // Copied now, because the checks after the growth need the place the glyph had before it.
    const int fx = first->atlasX, fy = first->atlasY, width = first->width;
    int cx = -1, cy = -1;
    std::uint8_t coverage = 0;
    // Finds the first inked pixel and keeps its place in the atlas, not in the glyph. Setting cx
    // ends both loops.
    for (int y = 0; y < first->height && cx < 0; ++y) {
        int step = 0;
        const std::uint8_t* row = fonts.CoverageRow(*first, y, step);
        for (int x = 0; x < width && cx < 0; ++x) {
            if (row[x * step] == 0) continue;
            cx = fx + x;
            cy = fy + y;
            coverage = row[x * step];
        }
    }
    ASSERT_GE(cx, 0);

    const engine::GlyphBitmap* last = nullptr;
    // Draws large glyphs until the atlas passes its starting height. The loop stops right there,
    // so last is the glyph that made it grow.
    for (char32_t c = 0x21;
         c < 0x250 && fonts.Atlas().CapacityHeight() <= FontLibrary::kAtlasHeight; ++c)
        last = fonts.Glyph(FontFace::Latin, 120, c);
    // If the characters ran out first, nothing grew and the checks below would hold trivially.
    ASSERT_GT(fonts.Atlas().CapacityHeight(), FontLibrary::kAtlasHeight);
    ASSERT_NE(last, nullptr);
    EXPECT_GE(last->atlasX, 0) << "the glyph that did not fit is drawn in the grown atlas";
    // Asks for the glyph again instead of reading through the pointer taken before the growth.
    EXPECT_EQ(fonts.Glyph(FontFace::Latin, 120, U'A')->atlasX, fx);
    const engine::UIBitmap& atlas = fonts.Atlas();
    // The same place in the grown atlas must hold the same coverage, so the old pixels were
    // carried over and not just the coordinates.
    EXPECT_EQ(*atlas.AlphaAt(cx, cy), coverage);
}

}  // namespace
