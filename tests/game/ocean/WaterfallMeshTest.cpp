/*
 * Pins down the shape, the flow and the life cycle of a strip of water that runs flat, bends over
 * an edge and drops. The fixture builds one strip from round numbers, and the path tests ask it
 * for points at given distances and compare them with values worked out by hand. The flow tests
 * step the strip frame by frame, one of them beside a twin that does not reset. The last test sets
 * up its own scene, where a pooled object's activation builds the mesh and its deactivation stops
 * the flow.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/AllocCounter.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "game/framework/ComponentManager.h"
#include "game/framework/KeyedPoolable.h"
#include "game/ocean/Waterfall.h"
#include "game/ocean/WaterfallMesh.h"
#include "tests/game/GameContextFixture.h"

namespace {

using engine::Vector3;
using game::WaterfallMesh;

constexpr float kPi = 3.14159265358979f;

class WaterfallMeshTest : public ::testing::Test {
protected:
    // Config must be filled in before Build, since the counts and positions expected below follow
    // from it. Seeding first makes the random draws repeat from run to run.
    void SetUp() override {
        game::testing::StartContext(scene, false);
        engine::Random::Seed(3);
        mesh = &scene.CreateObject("Waterfall").AddComponent<WaterfallMesh>();
        auto& c = mesh->Config;
        c.VertexSpacing = {1.0f, 0.0f, 1.0f};
        c.Size = {8.0f, 1.0f, 4.0f};
        c.VertexHeight = 0.2f;
        c.MinVelocity = 0.1f;
        c.MaxVelocity = 0.3f;
        c.FlowVelocity = 3.0f;
        c.FallRadius = 2.0f;
        c.FallHeight = 10.0f;
        c.FlowResetDistance = 2.0f;
        mesh->Build();
        // Row 0 bends at 8 - 4 = 4, row 1 one spacing later; the bend is pi units long.
        bend = 4.0f;
        // A quarter turn of radius 2 is 2 * pi / 2 = pi long, so a new FallRadius needs a new
        // length here, and a new value for R in the tests.
        length = kPi;
    }
    static void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
        EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
        EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
        EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
    }

    engine::Scene scene;
    WaterfallMesh* mesh = nullptr;
    float bend = 0.0f, length = 0.0f;
};

TEST_F(WaterfallMeshTest, CountsAndRows) {
    EXPECT_EQ(mesh->FlatXCount(), 8);
    EXPECT_EQ(mesh->TotalXCount(), 21);  // (10 + 8 + pi) rounded
    EXPECT_EQ(mesh->ZCount(), 4);
    // The rows alternate between 21 and 22 points: odd rows hold one more than TotalXCount, so a
    // row's start can't be found by multiplying.
    EXPECT_EQ(mesh->VertexPoints.size(), 21u + 22u + 21u + 22u);
    // As many vertices as triangle indices means that no vertex is shared between triangles.
    EXPECT_EQ(mesh->Vertices.size(), mesh->Triangles.size());
}

// The bend turns the normal from straight up to straight along x. Half way round the angle is pi /
// 4, so the point lies at x = 4 + 1.414 and y = 1.414 - 2 = -0.586.
TEST_F(WaterfallMeshTest, PathPointsAndNormals) {
    float R = 2.0f;
    struct Case {
        const char* what;
        float x;
        Vector3 point, normal;
    } cases[] = {
        {"flat", 1.0f, {1.0f, 0.0f, 0.0f}, {0, 1, 0}},
        {"end of the flat stretch", bend, {bend, 0.0f, 0.0f}, {0, 1, 0}},
        {"half way round the bend",
         bend + 0.5f * length,
         {bend + R * std::sin(kPi / 4), R * std::cos(kPi / 4) - R, 0.0f},
         {std::sin(kPi / 4), std::cos(kPi / 4), 0}},
        {"end of the bend", bend + length, {bend + R, -R, 0.0f}, {1, 0, 0}},
        {"just past the bend", bend + length + 1e-3f, {bend + R, -R - 1e-3f, 0.0f}, {1, 0, 0}},
        {"down the drop", bend + length + 5.0f, {bend + R, -R - 5.0f, 0.0f}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        ExpectNear(mesh->GetPointForXOffset(c.x, 0.0f), c.point, c.what);
        ExpectNear(mesh->GetNormalForXOffset(c.x, 0.0f), c.normal, c.what);
    }
    // Row 2 is an even row further in.
    ExpectNear(mesh->GetPointForXOffset(bend + length + 5.0f, 2.0f), {bend + R, -R - 5.0f, 2.0f},
               "row 2");
}

TEST_F(WaterfallMeshTest, OddRowsArePulledBackByUpToOneSpacing) {
    float R = 2.0f;
    float c1 = bend + 1.0f;  // odd rows bend one spacing later
    ExpectNear(mesh->GetPointForXOffset(c1, 1.0f), {c1, 0.0f, 1.0f}, "odd row, end of flat");
    Vector3 mid = mesh->GetPointForXOffset(c1 + 0.5f * length, 1.0f);
    ExpectNear(mid,
               Vector3{c1 + R * std::sin(kPi / 4) - 0.5f, R * std::cos(kPi / 4) - R - 0.5f, 1.0f},
               "odd mid");
    // The pull grows from 0 at the start of the bend to 1 at its end, in both x and y. It cancels
    // the late bend: this point is x = 5 + 2 - 1 = 6, y = -6, just where an even row is at the
    // same path distance, so both kinds of row fall in one plane.
    ExpectNear(mesh->GetPointForXOffset(c1 + length + 3.0f, 1.0f),
               {c1 + R - 1.0f, -R - 3.0f - 1.0f, 1.0f}, "odd drop");
}

TEST_F(WaterfallMeshTest, PathIsContinuousAtTheJoints) {
    for (float row : {0.0f, 1.0f}) {
        float c = bend + row;
        for (float joint : {c, c + length}) {
            Vector3 before = mesh->GetPointForXOffset(joint - 1e-3f, row);
            Vector3 after = mesh->GetPointForXOffset(joint + 1e-3f, row);
            // The two samples are 2e-3 apart along the path, so a limit of 5e-3 leaves room for
            // the odd rows' pull but none for a visible step.
            EXPECT_LT((after - before).Magnitude(), 5e-3f) << "row " << row << " joint " << joint;
        }
    }
}

TEST_F(WaterfallMeshTest, FlowResetKeepsTheDrawnStripContinuous) {
    // A twin strip that never resets: after the same flow, every shifted vertex is drawn where the
    // twin draws the vertex e columns before it.
    WaterfallMesh& still = scene.CreateObject("Still").AddComponent<WaterfallMesh>();
    still.Config = mesh->Config;
    still.Config.FlowResetDistance = 1.0e9f;
    for (WaterfallMesh* m : {mesh, &still}) {
        m->Config.MinVelocity = m->Config.MaxVelocity = 0.0f;  // ripples hold still
        // Both strips start from the same seed, so a difference between them can come only from
        // the reset.
        engine::Random::Seed(5);
        m->Build();
    }
    for (WaterfallMesh* m : {mesh, &still}) {
        m->AnimateFrame(0.5f);  // 1.5 along the path: no reset yet
        m->AnimateFrame(0.5f);  // 3.0: the resetting strip shifts by e = 3 columns
    }
    // The flow of 3.0 passes the reset distance of 2, and moving the points by 3 columns of
    // spacing 1 takes the whole 3.0 back out of the offset.
    EXPECT_NEAR(mesh->FlowOffset().x, 0.0f, 1e-5f);
    EXPECT_NEAR(still.FlowOffset().x, 3.0f, 1e-5f);
    const int e = 3;
    std::size_t rowStart = 0;
    for (int i = 0; i < mesh->ZCount(); ++i) {
        int n = mesh->RowLength(i);
        // Column e itself belongs to the renewed ones, which are checked by position in the loop
        // below.
        for (int j = e + 1; j < n; ++j) {
            Vector3 now = mesh->VertexPoints[rowStart + static_cast<std::size_t>(j)].AbsolutePoint;
            Vector3 twin =
                still.VertexPoints[rowStart + static_cast<std::size_t>(j - e)].AbsolutePoint;
            ExpectNear(now, twin, "shifted vertex");
        }
        // The renewed columns at the start lie on the flat stretch.
        for (int j = 0; j <= e; ++j)
            EXPECT_NEAR(mesh->VertexPoints[rowStart + static_cast<std::size_t>(j)].AbsolutePoint.x,
                        -4.0f + j - 0.5f * (i % 2), 1e-4f);
        // Row lengths differ, so the start of the next row has to be summed up.
        rowStart += static_cast<std::size_t>(n);
    }
}

TEST_F(WaterfallMeshTest, RenderingReusesItsBuffers) {
    // One frame before the count is taken lets the buffers reach their size.
    mesh->AnimateFrame(0.1f);
    long long before = AllocCounter::Count();
    // 300 frames carry the flow 15 units with a reset distance of 2, so frames that reset are
    // measured too.
    for (int i = 0; i < 300; ++i) mesh->AnimateFrame(1.0f / 60.0f);
    EXPECT_EQ(AllocCounter::Count(), before);
}

TEST(Waterfall, ThePooledObjectsActivationDrivesTheMesh) {
    engine::Scene scene;
    engine::FrameLoop loop(scene);
    game::testing::StartContext(scene, false);
    scene.CreateObject("Registry").AddComponent<game::ComponentManager>();
    engine::GameObject& go = scene.CreateObject("Waterfall");
    auto& poolable = go.AddComponentWith<game::KeyedPoolable>(
        [](game::KeyedPoolable& p) { p.SetUniqueKey("Falls"); });
    // At 1 unit per second the flow stays far below the reset distance of 100, so FlowOffset can
    // only grow here and is a fair sign of whether the mesh is animating.
    WaterfallMesh& mesh = go.AddComponentWith<WaterfallMesh>([](WaterfallMesh& m) {
        m.AutoBuild = true;
        m.Config.FlowVelocity = 1.0f;
        m.Config.FlowResetDistance = 100.0f;
    });
    go.AddComponentWith<game::Waterfall>([&](game::Waterfall& w) { w.MeshComponent = &mesh; });
    EXPECT_TRUE(mesh.VertexPoints.empty());  // built when the pool hands the object out
    poolable.Activate();
    EXPECT_FALSE(mesh.VertexPoints.empty());
    loop.RunFrame(0.5f);
    EXPECT_GT(mesh.FlowOffset().x, 0.0f);
    poolable.Deactivate();
    EXPECT_FALSE(go.ActiveSelf());
    float flowed = mesh.FlowOffset().x;
    loop.RunFrame(0.5f);
    EXPECT_EQ(mesh.FlowOffset().x, flowed);
    // Emptying the points by hand makes the rebuild visible; otherwise the old ones would satisfy
    // the check.
    mesh.VertexPoints.clear();
    poolable.Activate();  // a re-activation rebuilds and animates again
    EXPECT_FALSE(mesh.VertexPoints.empty());
    loop.RunFrame(0.5f);
    // Both active spells last one 0.5 s frame, so the strict comparison asks the flow to go on
    // from its old value and not start again at zero.
    EXPECT_GT(mesh.FlowOffset().x, flowed);
}

}  // namespace
