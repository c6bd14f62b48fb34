/*
 * Checks draw order, culling, allocation and the draw item limit through a headless renderer, and
 * tests the quad batch and texture without any GL. The fixture puts a camera at z = -10 and shares
 * one cube and two materials between all objects. Add places a cube with its sorting settings, and
 * Order prepares the camera's draw list and returns the object names in drawing order, so most
 * expectations are plain lists of names. The sorting layers are global state, set before each
 * fixture test and reset after it.
 */
#include <gtest/gtest.h>

#include "app/AllocCounter.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/models/MeshBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Texture.h"

namespace {

using engine::MeshRenderer;
using engine::Vector3;

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SortingLayers::Set({"Background", "Default", "Foreground"});
        renderer = engine::Renderer::CreateHeadless();
        auto& camObj = scene.CreateObject("Camera");
        camObj.transform().SetPosition({0, 0, -10});
        camera = &camObj.AddComponent<engine::Camera>();
        engine::MeshBuilder b;
        b.Box({}, {1, 1, 1}, engine::Color::White());
        cube = b.Build("cube");
        opaque = engine::Material::Create(nullptr, "opaque");
        glass = engine::Material::Create(nullptr, "glass");
        glass->SetTransparent(true);
    }
    void TearDown() override { engine::SortingLayers::Set({"Default"}); }
    // The layer must be one of the names given in SetUp. Transparency comes from the material
    // alone, so the flag just picks glass or opaque.
    MeshRenderer& Add(const char* name, Vector3 pos, bool transparent,
                      const char* layer = "Default", int order = 0) {
        auto& o = scene.CreateObject(name);
        o.transform().SetPosition(pos);
        auto& r = o.AddComponent<MeshRenderer>(cube, transparent ? glass : opaque);
        r.SetSortingLayerName(layer);
        r.SetSortingOrder(order);
        return r;
    }
    // Prepares the list anew on each call, so changes to the camera or the objects show in the
    // next result.
    std::vector<std::string> Order() {
        std::vector<std::string> names;
        for (const auto& item : renderer->PrepareDrawList(*camera))
            names.push_back(item.renderable->gameObject().Name());
        return names;
    }
    std::unique_ptr<engine::Renderer> renderer;
    engine::Scene scene;
    engine::Camera* camera = nullptr;
    std::shared_ptr<engine::Mesh> cube;
    std::shared_ptr<engine::Material> opaque, glass;
};

TEST_F(RendererTest, TransparentObjectsComeLastByLayerOrderThenBackToFront) {
    Add("near", {0, 0, 0}, true);
    Add("far", {0, 0, 20}, true);
    Add("middle", {1, 0, 8}, true);
    Add("solid", {0, 0, 30}, false);
    Add("behind-ui", {0, 0, 2}, true, "Foreground", 0);
    Add("ui-top", {0, 0, 40}, true, "Foreground", 5);
    Add("sky", {0, 0, 1}, true, "Background", 10);
    Add("default-late", {0, 0, 50}, true, "Default", 3);
    // Layer outranks order, and order outranks distance: "sky" has order 10 but its layer is
    // lowest, and "default-late" is the farthest of all yet follows "near" because its order is 3.
    // The opaque "solid" precedes them all.
    EXPECT_EQ(Order(), (std::vector<std::string>{"solid", "sky", "far", "middle", "near",
                                                 "default-late", "behind-ui", "ui-top"}));
}

TEST_F(RendererTest, PerspectiveDistanceIsMeasuredFromTheCameraPosition) {
    // Same depth along the view axis, but one is far off to the side: it is further away, so drawn
    // first.
    Add("centre", {0, 0, 10}, true);
    // From the camera at z = -10, "centre" is 20 away and "side" is sqrt(14 * 14 + 20 * 20), about
    // 24.4.
    Add("side", {14, 0, 10}, true);
    EXPECT_EQ(Order(), (std::vector<std::string>{"side", "centre"}));
    // With this off, only depth along the view counts: "deeper" at 21 now beats "side", whose
    // depth is 20 although its distance is greater.
    camera->PerspectiveTransparencySort = false;
    Add("deeper", {0, 0, 11}, true);
    EXPECT_EQ(Order().front(), "deeper");
}

TEST_F(RendererTest, CullingMaskLayersDisabledAndOffscreenObjectsAreSkipped) {
    Add("seen", {0, 0, 5}, false);
    Add("layer5", {0, 0, 5}, false).gameObject().SetLayer(5);
    Add("off", {0, 0, 5}, false).SetEnabled(false);
    Add("inactive", {0, 0, 5}, false).gameObject().SetActive(false);
    Add("behind", {0, 0, -30}, false);
    // Bit 5 stands for layer 5, so clearing 0x20 hides just "layer5". Setting it again brings back
    // that one object; the disabled, inactive and behind-camera ones stay out.
    camera->CullingMask = ~0x20;
    EXPECT_EQ(Order(), (std::vector<std::string>{"seen"}));
    camera->CullingMask |= 0x20;
    EXPECT_EQ(Order().size(), 2u);
}

TEST_F(RendererTest, HeadlessFramesAllocateNothingOnceWarm) {
    for (int i = 0; i < 200; ++i)
        Add("box", {float(i % 20) - 10, float(i / 20), float(i % 7)}, i % 3 == 0);
    engine::Texture tex(4, 4);
    // Warm-up frames, so that buffers that grow to fit the scene do so before the count is taken.
    for (int f = 0; f < 3; ++f) renderer->Render();
    long long before = AllocCounter::Count();
    for (int f = 0; f < 10; ++f) {
        auto& q = engine::QuadBatch::Main();
        for (int i = 0; i < 40; ++i) q.DrawTexture(tex, {float(i), 0, 10, 10});
        renderer->Render();
    }
    EXPECT_EQ(AllocCounter::Count(), before);
    // The figure is for one frame, not the 400 quads of all ten, so each Render has to use up what
    // was batched.
    EXPECT_EQ(renderer->Stats().quads, 40);
    EXPECT_GT(renderer->Stats().visible, 0);
}

TEST(QuadBatch, KeepsSubmissionOrderClipsAndCapacity) {
    auto owned = std::make_unique<engine::QuadBatch>();
    engine::QuadBatch& batch = *owned;
    engine::Texture tex(2, 2);
    batch.DrawRect({0, 0, 10, 10}, engine::Color::Black(), 50.0f);
    batch.PushClip({0, 0, 100, 100});
    batch.PushClip({50, 50, 100, 100});
    // This quad lies wholly outside the clip but is still recorded: the batch stores the clip with
    // the quad instead of rejecting it.
    batch.DrawTexture(tex, {1, 2, 3, 4}, {0, 0, 0.5f, 0.5f});
    batch.PopClip();
    batch.PopClip();
    batch.DrawRect({5, 5, 1, 1}, engine::Color::White());
    ASSERT_EQ(batch.QuadCount(), 3);
    EXPECT_FLOAT_EQ(batch.At(0).radius, 5.0f) << "radius limited to half the shorter side";
    EXPECT_EQ(batch.At(1).texture, &tex);
    EXPECT_TRUE(batch.At(1).clipped);
    EXPECT_EQ(batch.At(1).clip, engine::Rect(50, 50, 50, 50)) << "nested clips intersect";
    EXPECT_FALSE(batch.At(2).clipped);
    // Three quads are already held, so adding a full capacity more goes over by exactly three,
    // which are dropped and counted.
    for (int i = 0; i < engine::QuadBatch::kMaxQuads; ++i)
        batch.DrawRect({0, 0, 1, 1}, engine::Color::White());
    EXPECT_EQ(batch.QuadCount(), engine::QuadBatch::kMaxQuads);
    EXPECT_EQ(batch.Dropped(), 3);
    batch.Flush(100, 100);  // no GL: just clears
    EXPECT_EQ(batch.QuadCount(), 0);
}

TEST(Texture, KeepsPixelsAndRegionUpdates) {
    std::vector<std::uint8_t> px(4 * 4 * 4, 10);
    engine::Texture t(4, 4, px.data());
    std::uint8_t patch[2 * 2 * 4];
    for (auto& b : patch) b = 200;
    // Of the 2x2 patch only its first pixel, at (3, 3), falls inside the 4x4 texture. The checks
    // index by (row * width + column) * 4 bytes, and the left neighbour must keep its 10.
    t.UpdateRegion(3, 3, 2, 2, patch);  // partly outside: clipped
    EXPECT_EQ(t.Pixels()[(3 * 4 + 3) * 4], 200);
    EXPECT_EQ(t.Pixels()[(3 * 4 + 2) * 4], 10);
    EXPECT_EQ(t.Bind(), 0u) << "no GL headless";
}

}  // namespace

namespace {

// The log sink is a free function with nowhere to keep state, so the lines go to a global that the
// test clears before use.
std::vector<std::string> gWarnings;
void CollectWarnings(engine::LogLevel level, const char* line) {
    if (level == engine::LogLevel::Warning) gWarnings.emplace_back(line);
}

}  // namespace

TEST_F(RendererTest, TheDrawItemLimitFollowsTheSceneAndOverflowIsOneLogLine) {
    for (int i = 0; i < 200; ++i) Add("cube", {static_cast<float>(i % 10), 0, 5}, false);
    const auto& first = renderer->PrepareDrawList(*camera);
    EXPECT_EQ(first.size(), 200u);
    // Twice what the scene held when its first list was built, and never below the floor.
    EXPECT_EQ(renderer->DrawItemLimit(), 400);

    // The limit stays at the 400 fixed by the first list, so 200 + 250 = 450 cubes leave 50 over.
    for (int i = 0; i < 250; ++i) Add("more", {static_cast<float>(i % 10), 1, 5}, false);
    gWarnings.clear();
    engine::Log::SetSink(&CollectWarnings);
    const std::size_t drawn = renderer->PrepareDrawList(*camera).size();
    // A second overflowing list, to show that the warning is not repeated.
    renderer->PrepareDrawList(*camera);
    // The sink is removed before the checks, because a failing ASSERT leaves the test at once and
    // would keep the collector installed.
    engine::Log::SetSink(nullptr);
    EXPECT_EQ(drawn, 400u);
    ASSERT_EQ(gWarnings.size(), 1u) << "one line, not one a frame";
    EXPECT_NE(gWarnings[0].find("50 draw items past the limit of 400"), std::string::npos)
        << gWarnings[0];

    // A limit set for the scene's needs draws everything again.
    renderer->SetDrawItemLimit(1000);
    EXPECT_EQ(renderer->PrepareDrawList(*camera).size(), 450u);
}
