/*
 * Checks how canvas units become screen pixels: first the canvas's own scale factor, then the
 * rectangles that RectTransform works out from anchors, pivots, margins and parents. The layout
 * tests share a canvas with a scale of 2/3, so expected values are written as sums in pixels after
 * scaling. Rectangles are read afresh after each change to the screen or a transform, with no
 * layout call in between.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UITestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"

namespace {

using engine::Canvas;
using engine::RectTransform;
using engine::UIFactory;
using engine::UIRect;
using engine::Vector2;

struct ScaleCase {
    float screenW, screenH, match, scale;
};

TEST(Canvas, ScaleBlendsWidthAndHeightFitOnALogScale) {
    // For 960x1080 against 1920x1080 the width fits at 0.5 and the height at 1. Halfway on a log
    // scale is sqrt(0.5 * 1), about 0.707, where a plain average would give 0.75.
    const ScaleCase cases[] = {
        {1920, 1080, 0.5f, 1.0f},
        {3840, 2160, 0.5f, 2.0f},
        {1280, 720, 0.5f, 2.0f / 3.0f},
        {960, 1080, 0.0f, 0.5f},
        {960, 1080, 1.0f, 1.0f},
        {960, 1080, 0.5f, std::sqrt(0.5f)},
        {1080, 1920, 0.5f, std::sqrt((1080.0f / 1920.0f) * (1920.0f / 1080.0f))},
    };
    engine::Scene scene;
    Canvas& c = UIFactory::CreateCanvas(scene, "Canvas");
    for (const ScaleCase& k : cases) {
        c.ScreenSizeOverride = {k.screenW, k.screenH};
        c.MatchWidthOrHeight = k.match;
        EXPECT_NEAR(c.ScaleFactor(), k.scale, 1e-4f)
            << k.screenW << "x" << k.screenH << " match " << k.match;
        // Size is in canvas units: at 1280 pixels and scale 2/3 the canvas is 1920 units wide.
        EXPECT_NEAR(c.Size().x * c.ScaleFactor(), k.screenW, 1e-2f);
    }
}

class CanvasLayout : public uitest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        canvas = &UIFactory::CreateCanvas(scene,
                                          "Canvas");  // 1920x1080 reference on 1280x720: scale 2/3
    }
    Canvas* canvas = nullptr;
};

void ExpectRect(const UIRect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

TEST_F(CanvasLayout, AnchorsPivotAndPositionPlaceElementsOnScreen) {
    auto& go = canvas->gameObject();
    // Top-right corner, pivot at its own top-right, 30 units in from each edge.
    RectTransform& corner =
        UIFactory::CreateElement(go, "Corner", {-30, -30}, {300, 150}, {1, 1}, {1, 1});
    // 30 units are 20 pixels and 300x150 units are 200x100, which gives the corner 1060, 600. Y
    // grows upwards, so the top edge is at 720 - 20.
    ExpectRect(corner.ScreenRect(), 1280 - 20 - 200, 720 - 20 - 100, 200, 100);
    // Centred, moved up by 150 units.
    RectTransform& centre = UIFactory::CreateElement(go, "Centre", {0, 150}, {600, 300});
    ExpectRect(centre.ScreenRect(), 640 - 200, 360 + 100 - 100, 400, 200);
    // Stretched with margins (left 60, bottom 30, right 90, top 120 units).
    RectTransform& fill = UIFactory::CreateElement(go, "Fill", {}, {});
    fill.Stretch(60, 30, 90, 120);
    ExpectRect(fill.ScreenRect(), 40, 20, 1280 - 40 - 60, 720 - 20 - 80);
    // Size is in units, not pixels: 1920 less the margins 60 and 90 leaves 1770.
    EXPECT_NEAR(fill.Size().x, 1920 - 150, 1e-3f);
}

TEST_F(CanvasLayout, ChildrenFollowTheirParentsRectangleAndScale) {
    auto& go = canvas->gameObject();
    RectTransform& panel =
        UIFactory::CreateElement(go, "Panel", {0, 0}, {600, 300});  // screen 440,260 400x200
    RectTransform& child =
        UIFactory::CreateElement(panel.gameObject(), "Child", {15, 15}, {150, 75}, {0, 0}, {0, 0});
    ExpectRect(child.ScreenRect(), 440 + 10, 260 + 10, 100, 50);

    // Scaling the panel about its centre scales the child with it.
    panel.gameObject().transform().SetLocalScale({2, 2, 1});
    ExpectRect(panel.ScreenRect(), 640 - 400, 360 - 200, 800, 400);
    // The offset of 15 units, 10 pixels before, doubles to 20 along with the size and is counted
    // from the panel's new corner.
    ExpectRect(child.ScreenRect(), 240 + 20, 160 + 20, 200, 100);

    // The screen changes size: everything follows without being touched.
    engine::InputState::SetScreen(1920, 1080, 96);
    panel.gameObject().transform().SetLocalScale({1, 1, 1});
    ExpectRect(panel.ScreenRect(), 960 - 300, 540 - 150, 600, 300);
}

}  // namespace
