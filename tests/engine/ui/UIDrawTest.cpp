/*
 * Checks what the interface renderer asks a painter to draw, using a painter that records calls
 * instead of drawing. Most tests build elements on a 1280 x 720 canvas, call Draw() and compare
 * the recorded rectangles, colours and sources in paint order. Glyphs come from the shared font
 * library, whose cache outlives a single test, so rasterisations are compared before and after
 * rather than as absolute counts. World-space text and the built-in star and tick shapes are
 * checked here too.
 */
#include <gtest/gtest.h>

#include <string>

#include "UITestSupport.h"
#include "app/AllocCounter.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapeTextures.h"
#include "engine/ui/Text.h"
#include "engine/ui/Text3D.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIRenderer.h"

namespace {

using engine::CanvasGroup;
using engine::Color;
using engine::ImageShape;
using engine::UIFactory;
using engine::Vector2;

// The canvas reference size equals the fixture's screen size, so one canvas unit is one painter
// pixel and expected rectangles can be written directly.
class UIDraw : public uitest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        canvas = &UIFactory::CreateCanvas(scene, "Canvas", {1280, 720});
    }
    // Clears the record first, so calls holds the last frame alone. Code that needs a renderer
    // with other settings, or wants to count its cost, repeats these steps by hand.
    void Draw() {
        painter.calls.clear();
        engine::UIRenderer renderer(painter);
        renderer.Draw();
    }
    engine::Canvas* canvas = nullptr;
    uitest::RecordingPainter painter;
};

TEST_F(UIDraw, GroupAlphaMultipliesDownTheHierarchy) {
    auto& outer = UIFactory::CreateImage(canvas->gameObject(), "Outer", ImageShape::Rectangle, {},
                                         {400, 400}, Color(1, 0, 0, 0.8f));
    auto& inner = UIFactory::CreateImage(outer.gameObject(), "Inner", ImageShape::RoundedRectangle,
                                         {}, {100, 100}, Color(0, 1, 0, 1));
    auto& g1 = outer.gameObject().AddComponent<CanvasGroup>();
    auto& g2 = inner.gameObject().AddComponent<CanvasGroup>();
    g1.Alpha = 0.5f;
    g2.Alpha = 0.5f;
    Draw();
    ASSERT_EQ(painter.calls.size(), 2u);
    // The colour's own alpha times the group on the same object: 0.8 * 0.5 = 0.4.
    EXPECT_NEAR(painter.calls[0].color.a, 0.8f * 0.5f, 1e-5f);  // drawn parent first
    // Both groups apply to the inner image: 1 * 0.5 * 0.5 = 0.25. The outer image's colour alpha
    // of 0.8 is not inherited; with it the result would be 0.2.
    EXPECT_NEAR(painter.calls[1].color.a, 0.25f, 1e-5f);
    EXPECT_GT(painter.calls[1].radius, 0.0f);

    // Cuts the chain at the inner group, so its own 0.5 remains and the outer 0.5 no longer
    // counts.
    g2.IgnoreParentGroups = true;
    Draw();
    ASSERT_EQ(painter.calls.size(), 2u);
    EXPECT_NEAR(painter.calls[1].color.a, 0.5f, 1e-5f);

    g2.IgnoreParentGroups = false;
    // At zero alpha the calls are left out altogether, not recorded as transparent quads.
    g1.Alpha = 0;
    Draw();
    EXPECT_TRUE(painter.calls.empty());
}

TEST_F(UIDraw, PaintsInPainterPixelsWithTheOriginAtTheTopLeft) {
    // 100x50 at the bottom-left corner, 10 units in.
    UIFactory::CreateElement(canvas->gameObject(), "x", {}, {});  // an empty element draws nothing
    auto& img = UIFactory::CreateImage(canvas->gameObject(), "Corner", ImageShape::Rectangle,
                                       {10, 10}, {100, 50}, Color::White(), {0, 0});
    // With this pivot the position {10, 10} places the bottom-left corner of the rectangle instead
    // of its middle.
    img.gameObject().GetComponent<engine::RectTransform>()->Pivot = {0, 0};
    Draw();
    ASSERT_EQ(painter.calls.size(), 1u);
    const engine::Rect& r = painter.calls[0].screen;
    EXPECT_FLOAT_EQ(r.x, 10);
    // Canvas y grows upwards and painter y downwards, so the top edge is the screen height less
    // the offset and the element's height: 720 - 10 - 50 = 660.
    EXPECT_FLOAT_EQ(r.y, 720 - 10 - 50);
    EXPECT_FLOAT_EQ(r.width, 100);
    EXPECT_FLOAT_EQ(r.height, 50);
}

TEST_F(UIDraw, TextDrawsCachedGlyphsFromTheAtlasAndChangesWithoutAllocating) {
    engine::FontLibrary& fonts = engine::FontLibrary::Shared();
    engine::Text& t =
        UIFactory::CreateText(canvas->gameObject(), "Distance", "0 m", 40, {}, {400, 60});
    Draw();
    // One quad per drawn glyph ("0" and "m"; the space draws nothing), all from the atlas, in
    // reading order.
    ASSERT_EQ(painter.calls.size(), 2u);
    for (const uitest::DrawCall& c : painter.calls) {
        EXPECT_TRUE(c.bitmap);
        EXPECT_EQ(c.source, &fonts.Atlas());
        EXPECT_GT(c.uv.width, 0.0f);
    }
    EXPECT_LT(painter.calls[0].screen.x, painter.calls[1].screen.x);
    // Taken after the first draw has put the glyphs in the cache; the two draws that follow must
    // not add to it.
    const int rasterised = fonts.GlyphRasterisations();
    Draw();
    Draw();
    EXPECT_EQ(fonts.GlyphRasterisations(), rasterised);

    // Warm every digit once, then count: new numbers reuse the cached glyphs.
    std::string text;
    text.reserve(32);
    // Each pass shows one repeated digit, from "1111111 m" to "9999999 m". Zero was already drawn
    // by the first label, so all ten digits are cached afterwards.
    for (int d = 1; d < 10; ++d) {
        text = std::to_string(d * 1111111) + " m";
        t.SetText(text);
        Draw();
    }
    // The recorder's own vector must not grow while allocations are counted. The longest label in
    // the loop, such as "5883 m", gives 5 calls, well within 16.
    painter.calls.reserve(16);
    std::vector<engine::UIHit> hits;
    hits.reserve(10);
    char buffer[32];
    long long before = AllocCounter::Count();
    // Values run from 3700 to 5883, so the text changes on each pass but uses warmed digits only.
    // Setting the text, making a renderer, drawing and ray casting all fall inside the count.
    for (int i = 100; i < 160; ++i) {
        // Formats into a stack buffer, because building a std::string here could allocate and
        // spoil the count.
        std::snprintf(buffer, sizeof buffer, "%d m", i * 37);
        t.SetText(buffer);
        painter.calls.clear();
        engine::UIRenderer renderer(painter);
        renderer.Draw();
        engine::UIEventSystem::RaycastAll({640, 360}, hits);
    }
    EXPECT_EQ(AllocCounter::Count(), before);
    EXPECT_EQ(t.Rasterisations(), 0) << "the label's own bitmap is made only when asked for";
    const int warm = fonts.GlyphRasterisations();
    t.SetText("98765 m");
    Draw();
    EXPECT_EQ(fonts.GlyphRasterisations(), warm) << "no glyph rasterised twice";
    // Five digits and the "m" make six quads; the space adds none.
    EXPECT_EQ(painter.calls.size(), 6u);
}

TEST_F(UIDraw, PreferredWidthIgnoresWrappingAndHeightGrowsWithIt) {
    engine::Text& t = UIFactory::CreateText(
        canvas->gameObject(), "Banner", "Sail five hundred metres in one run", 32, {}, {2000, 100});
    const float oneLine = t.PreferredWidth();
    // Read while the box is 2000 units wide and the sentence fits on one line, so this is the
    // height of a single line.
    const float lineHeight = t.PreferredHeight();
    EXPECT_GT(oneLine, 200.0f);
    auto& rt = *t.gameObject().GetComponent<engine::RectTransform>();
    // The sentence is 2.5 times as wide as its new box, so two lines can't hold it and at least
    // three are needed.
    rt.SizeDelta = {oneLine / 2.5f, 100};
    EXPECT_NEAR(t.PreferredWidth(), oneLine, 1.0f);
    EXPECT_GE(t.Layout().LineCount(), 3);
    // Half a line of tolerance is loose enough for line spacing to differ from line height, yet
    // still tells one line count from the next.
    EXPECT_NEAR(t.PreferredHeight(), lineHeight * t.Layout().LineCount(), lineHeight * 0.5f);

    // Sizes are canvas units: a screen twice as big gives the same preferred width.
    engine::InputState::SetScreen(2560, 1440, 96);
    EXPECT_NEAR(t.PreferredWidth(), oneLine, oneLine * 0.03f);
}

TEST_F(UIDraw, ChineseAndJapaneseTextUseTheNotoFaceAndRasterise) {
    if (!engine::FontLibrary::Shared().HasFace(engine::FontFace::SimplifiedChinese))
        GTEST_SKIP() << "fonts-noto-cjk is not installed";
    engine::Text& zh = UIFactory::CreateText(canvas->gameObject(), "Zh", "发现新的里程碑", 36,
                                             {0, 100}, {600, 80});
    engine::Text& ja = UIFactory::CreateText(canvas->gameObject(), "Ja", "チェックポイントまで", 36,
                                             {0, -100}, {600, 80});
    for (engine::Text* t : {&zh, &ja}) {
        SCOPED_TRACE(t->GetText());
        EXPECT_NE(engine::FontLibrary::Shared().FaceFamily(t->Face()).find("Noto Sans CJK"),
                  std::string::npos);
        const engine::UIBitmap& b = t->Bitmap();
        EXPECT_GT(b.ContentWidth(), 100);
        // Guards against blank output: more than a twentieth of the area must be covered, so a 200
        // x 40 bitmap needs over 400 pixels.
        EXPECT_GT(b.CoveredPixels(), b.ContentWidth() * b.ContentHeight() / 20);
    }
    // The test never sets a face, so this one was chosen from the text, which contains kana.
    EXPECT_EQ(ja.Face(), engine::FontFace::Japanese);
}

TEST_F(UIDraw, WorldTextFollowsItsObjectThroughTheCamera) {
    auto& go = scene.CreateObject("Reward");
    auto& t = go.AddComponent<engine::Text3D>();
    t.SetText("+30");
    t.CharacterSize = 1.0f;
    // Camera at z = -10 looking along +z, 60 degree vertical field of view.
    engine::Matrix4 vp = engine::Matrix4::Perspective(60, 1280.0f / 720.0f, 0.1f, 100.0f) *
                         engine::Matrix4::LookAt({0, 0, -10}, {0, 0, 0}, {0, 1, 0});
    engine::Rect r;
    float depth = 0;
    ASSERT_TRUE(t.ScreenRect(vp, 1280, 720, r, depth));
    // The object sits at the origin, where the camera looks, so its text is centred on the screen:
    // 1280 / 2 and 720 / 2.
    EXPECT_NEAR(r.x + r.width / 2, 640, 1.0f);
    EXPECT_NEAR(r.y + r.height / 2, 360, 1.0f);
    const float nearHeight = r.height;

    // Twice as far: half as tall. Moved up: higher on screen (smaller y from the top).
    go.transform().SetPosition({0, 2, 10});
    ASSERT_TRUE(t.ScreenRect(vp, 1280, 720, r, depth));
    // Moving from z = 0 to z = 10 takes the distance from the camera from 10 to 20, which halves
    // the projected height.
    EXPECT_NEAR(r.height, nearHeight / 2, nearHeight * 0.02f);
    EXPECT_LT(r.y + r.height / 2, 360);

    // Behind the camera: not drawn.
    go.transform().SetPosition({0, 0, -20});
    EXPECT_FALSE(t.ScreenRect(vp, 1280, 720, r, depth));

    // One quad per glyph from the shared atlas, left to right inside the text's rectangle.
    go.transform().SetPosition({0, 0, 0});
    // Measured again because the earlier calls were for other positions; the glyph quads below are
    // compared with this rectangle.
    ASSERT_TRUE(t.ScreenRect(vp, 1280, 720, r, depth));
    engine::UIRenderer renderer(painter);
    // World text needs the camera matrix to reach the screen. It is the same one given to
    // ScreenRect, so both results are in the same pixels.
    renderer.SetWorldCamera(vp);
    painter.calls.clear();
    renderer.Draw();
    ASSERT_EQ(painter.calls.size(), 3u);
    // Starts a pixel outside the rectangle so that the first glyph may sit on its edge. Afterwards
    // it holds the previous glyph's x, which makes the check one of strict left-to-right order.
    float left = r.x - 1.0f;
    for (const uitest::DrawCall& c : painter.calls) {
        EXPECT_EQ(c.source, &engine::FontLibrary::Shared().Atlas());
        EXPECT_GT(c.screen.x, left);
        EXPECT_LE(c.screen.x + c.screen.width, r.x + r.width + 1.0f);
        // Each quad spans the full height of the text rectangle, whatever the height of the glyph
        // inside it.
        EXPECT_NEAR(c.screen.y, r.y, 1e-3f);
        EXPECT_NEAR(c.screen.height, r.height, 1e-3f);
        left = c.screen.x;
    }
    t.SetAlpha(0.25f);
    painter.calls.clear();
    renderer.Draw();
    ASSERT_EQ(painter.calls.size(), 3u);
    EXPECT_FLOAT_EQ(painter.calls[0].color.a, 0.25f);
}

TEST(ShapeTextures, StarAndTickCoverTheirMiddleAndLeaveCornersClear) {
    // Takes positions as fractions of the content size, with y from the top, so the checks don't
    // depend on the texture's resolution. Fractions must stay below 1: on a 64 pixel side 0.5
    // reads pixel 32, but 1.0 would read pixel 64, one past the last.
    auto alphaAt = [](const engine::UIBitmap& b, float fx, float fy) {
        int x = static_cast<int>(fx * static_cast<float>(b.ContentWidth()));
        int y = static_cast<int>(fy * static_cast<float>(b.ContentHeight()));
        return *b.AlphaAt(x, y);
    };
    const engine::UIBitmap& star = engine::ShapeTextures::Get(engine::ShapeKind::Star);
    EXPECT_EQ(alphaAt(star, 0.5f, 0.5f), 255);
    EXPECT_EQ(alphaAt(star, 0.5f, 0.06f), 255);  // top point
    EXPECT_EQ(alphaAt(star, 0.02f, 0.02f), 0);
    EXPECT_EQ(alphaAt(star, 0.5f, 0.95f), 0);  // between the two lower points
    const engine::UIBitmap& tick = engine::ShapeTextures::Get(engine::ShapeKind::Tick);
    EXPECT_EQ(alphaAt(tick, 0.40f, 0.78f), 255);  // the corner of the tick
    EXPECT_EQ(alphaAt(tick, 0.2f, 0.2f), 0);
    EXPECT_EQ(alphaAt(tick, 0.85f, 0.85f), 0);
}

}  // namespace
