/*
 * Checks how text is broken into lines, measured and painted into a pixel buffer. A test builds a
 * layout from text, face, pixel size and width limit, then reads line ranges, widths and heights
 * back from it. The limits are measured with the same fonts rather than written as pixel numbers,
 * so the expected breaks follow from the text itself. Lines are byte ranges into the source
 * string, which the helpers cut out again, so that string must outlive the checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/ui/FontLibrary.h"
#include "engine/ui/TextLayout.h"

namespace {

using engine::FontFace;
using engine::FontLibrary;
using engine::TextLayout;

// Line ranges are half-open byte offsets, so multi-byte text comes out whole as long as breaks
// fall between characters.
std::string LineText(const TextLayout& l, std::string_view text, int i) {
    return std::string(text.substr(l.Line(i).begin, l.Line(i).end - l.Line(i).begin));
}

// A limit of 0 turns wrapping off, so the result is the natural width in pixels of the unbroken
// string.
int WidthOf(FontLibrary& fonts, FontFace face, std::string_view s, int px) {
    TextLayout l;
    l.Build(fonts, s, face, px, 0);
    return l.Width();
}

TEST(TextLayout, WrapsLatinAtSpacesWithinTheWidth) {
    FontLibrary& fonts = FontLibrary::Shared();
    const std::string_view text = "the quick brown fox jumps over the lazy dog";
    const int limit = WidthOf(fonts, FontFace::Latin, "the quick brown", 32) + 4;
    TextLayout l;
    l.Build(fonts, text, FontFace::Latin, 32, limit);
    ASSERT_GE(l.LineCount(), 3);
    EXPECT_EQ(LineText(l, text, 0), "the quick brown");
    std::string joined;
    for (int i = 0; i < l.LineCount(); ++i) {
        std::string line = LineText(l, text, i);
        EXPECT_LE(l.Line(i).width, limit) << line;
        EXPECT_FALSE(line.empty());
        EXPECT_NE(line.front(), ' ') << "line " << i << " starts with a space";
        joined += (i ? " " : "") + line;
    }
    // Joining with one space gives the text back, which shows that each wrap drops just the space
    // it broke at and loses nothing else.
    EXPECT_EQ(joined, text);
    // The last line counts with its own height and the ones before it with the advance: three
    // lines make two advances plus one line height.
    EXPECT_EQ(l.Height(), (l.LineCount() - 1) * l.LineAdvance() + l.LineHeight());

    // A no-break space keeps its neighbours together (French puts one before a colon).
    const std::string_view french = "Distance parcourue\u00A0: 1250 m";
    TextLayout f;
    // The limit holds both words but not the colon after them. As the colon can't part from
    // "parcourue", the whole word moves down and "Distance" is left alone.
    f.Build(fonts, french, FontFace::Latin, 32,
            WidthOf(fonts, FontFace::Latin, "Distance parcourue", 32) + 4);
    ASSERT_GE(f.LineCount(), 2);
    EXPECT_EQ(LineText(f, french, 0), "Distance");
    EXPECT_EQ(LineText(f, french, 1).rfind("parcourue\u00A0:", 0), 0u) << LineText(f, french, 1);
}

TEST(TextLayout, CutsAWordLongerThanTheLineAndKeepsExplicitBreaks) {
    FontLibrary& fonts = FontLibrary::Shared();
    const std::string_view text = "Supercalifragilistic\nok";
    // No spare pixels here: seven letters fit and the word has twenty, so it has to be cut inside.
    const int limit = WidthOf(fonts, FontFace::Latin, "Superca", 24);
    TextLayout l;
    l.Build(fonts, text, FontFace::Latin, 24, limit);
    ASSERT_GE(l.LineCount(), 4);
    std::string word;
    // Stops one short of the end, because the last line is "ok" from after the line break and not
    // a piece of the long word.
    for (int i = 0; i + 1 < l.LineCount(); ++i) {
        EXPECT_LE(l.Line(i).width, limit);
        word += LineText(l, text, i);
    }
    EXPECT_EQ(word, "Supercalifragilistic");
    EXPECT_EQ(LineText(l, text, l.LineCount() - 1), "ok");

    TextLayout unlimited;
    // With no limit the explicit break is the one reason left to start a line, hence two lines.
    unlimited.Build(fonts, text, FontFace::Latin, 24, 0);
    EXPECT_EQ(unlimited.LineCount(), 2);
}

TEST(TextLayout, WrapsChineseBetweenAnyCharactersButNotBeforeClosingPunctuation) {
    FontLibrary& fonts = FontLibrary::Shared();
    if (!fonts.HasFace(FontFace::SimplifiedChinese))
        GTEST_SKIP() << "fonts-noto-cjk is not installed";
    // Ten ideographs, a full stop, three more.
    const std::string_view text = "海浪一个接一个地涌来。鲸鱼在追";
    const int one = WidthOf(fonts, FontFace::SimplifiedChinese, "海", 30);
    TextLayout l;
    // Room for four and a half ideographs: if one measures 30 pixels the limit is 135, so four fit
    // (120) and a fifth (150) does not.
    l.Build(fonts, text, FontFace::SimplifiedChinese, 30, one * 4 + one / 2);
    ASSERT_GE(l.LineCount(), 3);
    EXPECT_EQ(LineText(l, text, 0), "海浪一个");
    EXPECT_EQ(LineText(l, text, 1), "接一个地");
    for (int i = 0; i < l.LineCount(); ++i) {
        std::string line = LineText(l, text, i);
        EXPECT_NE(line.rfind("。", 0), 0u) << "line " << i << " starts with a full stop";
    }
    std::string joined;
    for (int i = 0; i < l.LineCount(); ++i) joined += LineText(l, text, i);
    EXPECT_EQ(joined, text);
}

TEST(TextLayout, RasterisedCoverageStaysInsideTheBitmapAndFollowsAlignment) {
    FontLibrary& fonts = FontLibrary::Shared();
    TextLayout l;
    l.Build(fonts, "Wave", FontFace::Latin, 40, 0);
    // The bitmap is 60 pixels wider than the text. That slack is what alignment shares out: none
    // of it on the left for Left, 30 for Center, 60 for Right.
    const int w = l.Width() + 60, h = l.Height();
    auto columnsUsed = [&](engine::HorizontalAlign a, int& first, int& last) {
        std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h * 4), 0);
        l.Rasterise(fonts, "Wave", a, px.data(), w, h, w * 4);
        // Starting values for an empty bitmap: if no pixel is covered, last stays at -1, which the
        // ASSERT_GE below catches before the positions are compared.
        first = w;
        last = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (px[static_cast<std::size_t>((y * w + x) * 4 + 3)]) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
    };
    int lf, ll, cf, cl, rf, rl;
    columnsUsed(engine::HorizontalAlign::Left, lf, ll);
    columnsUsed(engine::HorizontalAlign::Center, cf, cl);
    columnsUsed(engine::HorizontalAlign::Right, rf, rl);
    ASSERT_GE(ll, 0);
    EXPECT_LT(lf, 5);
    EXPECT_NEAR(cf - lf, 30, 1);
    EXPECT_NEAR(rf - lf, 60, 1);
    EXPECT_GT(rl, w - 6);
}

}  // namespace
