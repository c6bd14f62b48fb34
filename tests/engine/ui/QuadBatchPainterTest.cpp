#include <gtest/gtest.h>

#include <cstring>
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

TEST_F(QuadBatchPainting, TextGetsOneTextureThatFollowsItsBitmap) {
    engine::Text& t =
        UIFactory::CreateText(*scene.Find("Canvas"), "Score", "120", 40, {}, {300, 60});
    Draw();
    ASSERT_EQ(batch->QuadCount(), 1);
    const engine::Texture* first = batch->At(0).texture;
    ASSERT_NE(first, nullptr);
    const engine::UIBitmap& bitmap = t.Bitmap();
    ASSERT_EQ(first->Width(), bitmap.CapacityWidth());
    EXPECT_EQ(std::memcmp(first->Pixels().data(), bitmap.Pixels(), first->Pixels().size()), 0);

    t.SetText("121");
    Draw();
    ASSERT_EQ(batch->QuadCount(), 1);
    EXPECT_EQ(batch->At(0).texture, first) << "a same-size change reuses the texture";
    EXPECT_EQ(std::memcmp(first->Pixels().data(), t.Bitmap().Pixels(), first->Pixels().size()), 0);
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
