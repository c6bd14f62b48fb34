#include <gtest/gtest.h>

#include <memory>

#include "UITestSupport.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/QuadBatchPainter.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIRenderer.h"

namespace {

using engine::QuadBatch;
using engine::UIFactory;

class QuadBatchPainting : public uitest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        engine::Renderer::SetScreenSize(1280, 720);
        UIFactory::CreateCanvas(scene, "Canvas", {1280, 720});
    }
    void TearDown() override {
        engine::Renderer::SetScreenSize(1280, 720);
        UIFixture::TearDown();
    }
    void Draw() {
        batch->Clear();
        engine::UIRenderer(painter).Draw();
    }
    std::unique_ptr<QuadBatch> batch = std::make_unique<QuadBatch>();
    engine::QuadBatchPainter painter{*batch};
};

TEST_F(QuadBatchPainting, TextDrawsItsGlyphsFromOneAtlasTextureThatFollowsTheAtlas) {
    engine::Text& t =
        UIFactory::CreateText(*scene.Find("Canvas"), "Score", "120", 40, {}, {300, 60});
    Draw();
    ASSERT_EQ(batch->QuadCount(), 3);
    const engine::Texture* atlas = batch->At(0).texture;
    ASSERT_NE(atlas, nullptr);
    for (int i = 1; i < 3; ++i) EXPECT_EQ(batch->At(i).texture, atlas);
    const engine::UIBitmap& bitmap = engine::FontLibrary::Shared().Atlas();
    ASSERT_EQ(atlas->Width(), bitmap.CapacityWidth());
    ASSERT_EQ(atlas->Height(), bitmap.CapacityHeight());
    // The texture uploads from the atlas's own pixels rather than a copy.
    EXPECT_EQ(atlas->Source(), bitmap.Pixels());

    // A glyph not drawn before joins the atlas, and the texture takes it.
    t.SetText("12%");
    Draw();
    ASSERT_EQ(batch->QuadCount(), 3);
    EXPECT_EQ(batch->At(2).texture, atlas) << "the atlas keeps its texture";
    EXPECT_EQ(atlas->Source(), bitmap.Pixels());
}

// The warm-up between frames makes the textures and leaves nothing queued: a quad left in the
// batch could outlive its bitmap (a scene swapped out before the next frame is drawn).
TEST_F(QuadBatchPainting, PrepareUploadsTheTexturesAndQueuesNoQuad) {
    UIFactory::CreateText(*scene.Find("Canvas"), "Score", "120", 40, {}, {300, 60});
    batch->Clear();
    engine::UIRenderer(painter).Prepare();
    EXPECT_EQ(batch->QuadCount(), 0);
    Draw();
    ASSERT_EQ(batch->QuadCount(), 3);
    EXPECT_NE(batch->At(0).texture, nullptr);
}

TEST_F(QuadBatchPainting, ScalesToTheDrawableWhenItIsLargerThanTheScreen) {
    auto& img = UIFactory::CreateImage(*scene.Find("Canvas"), "Box",
                                       engine::ImageShape::RoundedRectangle, {0, 0}, {200, 100});
    img.CornerRadius = 10;
    engine::Renderer::SetScreenSize(2560, 1440);  // a HiDPI window: twice the input's pixels
    Draw();
    ASSERT_EQ(batch->QuadCount(), 1);
    const QuadBatch::Quad& q = batch->At(0);
    EXPECT_FLOAT_EQ(q.rect.x, 2 * 540);
    EXPECT_FLOAT_EQ(q.rect.y, 2 * 310);
    EXPECT_FLOAT_EQ(q.rect.width, 400);
    EXPECT_FLOAT_EQ(q.rect.height, 200);
    EXPECT_FLOAT_EQ(q.radius, 20);
}

}  // namespace
