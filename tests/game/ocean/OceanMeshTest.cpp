/*
 * Tests OceanMesh from grid layout to coloured faces. Build lays out rows of grid points, and
 * AnimateFrame then slides them with the flow, bobs them, adds the wave offsets and makes three
 * unshared vertices per triangle. Most tests drive these calls by hand on an OceanScene, whose
 * readers supply the velocity; one lets the frame loop do it. Configuration comes before Build in
 * each test. Where two runs are compared, the random generator is seeded before each Build so that
 * both start from the same grid.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/AllocCounter.h"
#include "engine/core/FrameWorker.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/ocean/InterleavedGrid.h"
#include "game/ocean/OceanLook.h"
#include "tests/game/ocean/OceanTestScene.h"

namespace {

using engine::Vector3;
using game::OceanMesh;
using game::WaveData;

// Sets only the grid size, spacing, bobbing height and velocity range. Other settings, such as
// FlowResetDistance, keep their defaults unless a test assigns them afterwards.
void Configure(OceanMesh& ocean, float sizeX, float sizeZ, float spacing) {
    ocean.Config.Size = {sizeX, 1.0f, sizeZ};
    ocean.Config.VertexSpacing = {spacing, 0.0f, spacing};
    ocean.Config.VertexHeight = 0.4f;
    ocean.Config.MinVelocity = 0.2f;
    ocean.Config.MaxVelocity = 0.6f;
}

// Ten units by four at spacing 1 give 10 columns and 4 rows. Odd rows hold one vertex more, so the
// rows start at indices 0, 10, 21 and 31, and there are 42 vertices in all.
TEST(OceanMesh, GridRowsInterleave) {
    oceantest::OceanScene s;
    Configure(*s.ocean, 10.0f, 4.0f, 1.0f);
    s.ocean->Build();
    ASSERT_EQ(s.ocean->XCount(), 10);
    ASSERT_EQ(s.ocean->ZCount(), 4);
    ASSERT_EQ(s.ocean->VertexPoints.size(), 10u + 11u + 10u + 11u);
    const auto& v = s.ocean->VertexPoints;
    // Even rows start at the left edge, odd rows half a spacing further left; rows run left to
    // right.
    EXPECT_FLOAT_EQ(v[0].Point.x, -5.0f);
    EXPECT_FLOAT_EQ(v[0].Point.z, -2.0f);
    EXPECT_FLOAT_EQ(v[9].Point.x, 4.0f);
    EXPECT_FLOAT_EQ(v[10].Point.x, -5.5f);
    EXPECT_FLOAT_EQ(v[10].Point.z, -1.0f);
    // Index 20 is the last vertex of the first odd row: -5.5 plus ten spacings is 4.5, half a
    // spacing beyond the end of the even row.
    EXPECT_FLOAT_EQ(v[20].Point.x, 4.5f);
    EXPECT_FLOAT_EQ(v[21].Point.z, 0.0f);
    for (const auto& p : v) {
        EXPECT_GE(p.Point.y, 0.0f);
        EXPECT_LE(p.Point.y, 0.4f);
        // The velocity is signed, since a vertex may start by rising or sinking, so the range
        // applies to its magnitude.
        EXPECT_GE(std::fabs(p.Velocity), 0.2f);
        EXPECT_LE(std::fabs(p.Velocity), 0.6f);
    }
}

// A tie goes to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. Rounding halves away from
// zero would also give 4 for the second, so only the 2.5 case tells the two rules apart.
TEST(OceanMesh, CountsRoundHalvesToEven) {
    struct Case {
        float size;
        int count;
    } cases[] = {{2.5f, 2}, {3.5f, 4}, {4.4f, 4}, {4.6f, 5}};
    for (const Case& c : cases) {
        oceantest::OceanScene s;
        Configure(*s.ocean, c.size, c.size, 1.0f);
        s.ocean->Build();
        EXPECT_EQ(s.ocean->XCount(), c.count) << c.size;
        EXPECT_EQ(s.ocean->ZCount(), c.count) << c.size;
    }
}

TEST(OceanMesh, TrianglesAreUnsharedFaceUpAndIndexedInReverse) {
    oceantest::OceanScene s;
    Configure(*s.ocean, 10.0f, 5.0f, 1.0f);
    s.ocean->Build();
    const auto& vertices = s.ocean->Vertices;
    const auto& tris = s.ocean->Triangles;
    // Each row pair closes 2 xCount - 1 triangles, three unshared vertices each.
    std::size_t triangles = 4u * (2u * 10u - 1u);
    // Five rows make 4 row pairs of 19 triangles each, so 76 triangles and 228 vertices.
    ASSERT_EQ(vertices.size(), 3u * triangles);
    ASSERT_EQ(tris.size(), 3u * triangles);
    for (std::size_t k = 0; k < triangles; ++k) {
        // Each face lists its own three vertices backwards: face 0 is 2, 1, 0 and face 1 is 5, 4,
        // 3. The stored order alone would face down.
        EXPECT_EQ(tris[3 * k], static_cast<int>(3 * k + 2));
        EXPECT_EQ(tris[3 * k + 1], static_cast<int>(3 * k + 1));
        EXPECT_EQ(tris[3 * k + 2], static_cast<int>(3 * k));
        // Wound so that the index order faces up (+y) and spans a real area.
        Vector3 a = vertices[static_cast<std::size_t>(tris[3 * k])];
        Vector3 b = vertices[static_cast<std::size_t>(tris[3 * k + 1])];
        Vector3 c = vertices[static_cast<std::size_t>(tris[3 * k + 2])];
        Vector3 n = Vector3::Cross(b - a, c - a);
        // The y part of the cross product depends only on x and z, so the random heights do not
        // affect it. With base and row distance both 1 its size is 1, well above the limit.
        EXPECT_GT(n.y, 0.4f) << "triangle " << k;
    }
    // The first triangle of an even row: (s, t + 1, t); of the first odd row: (s, s + 1, t).
    const auto& v = s.ocean->VertexPoints;
    // Row 0 starts at s = 0 and row 1 at t = 10, so the first triangle takes grid points 0, 11 and
    // 10.
    EXPECT_EQ(vertices[0], v[0].AbsolutePoint());
    EXPECT_EQ(vertices[1], v[11].AbsolutePoint());
    EXPECT_EQ(vertices[2], v[10].AbsolutePoint());
    // The first row pair has 19 triangles, so the second pair starts at vertex 57. There s = 10
    // and t = 21, which gives points 10, 11 and 21.
    std::size_t odd = 3u * 19u;
    EXPECT_EQ(vertices[odd], v[10].AbsolutePoint());
    EXPECT_EQ(vertices[odd + 1], v[11].AbsolutePoint());
    EXPECT_EQ(vertices[odd + 2], v[21].AbsolutePoint());
}

TEST(OceanMesh, AnimateBobsWithinRangeAndNeverResetsWithoutVelocity) {
    oceantest::OceanScene s;
    Configure(*s.ocean, 20.0f, 6.0f, 1.0f);
    // A small reset distance, so that even a slight unwanted slide would soon trigger a reset and
    // show up in the x positions.
    s.ocean->Config.FlowResetDistance = 0.5f;
    s.ocean->Build();
    s.readers.Velocity = 0.0f;
    std::vector<float> xs, ys;
    for (const auto& v : s.ocean->VertexPoints) {
        xs.push_back(v.Point.x);
        ys.push_back(v.Point.y);
    }
    for (int frame = 0; frame < 300; ++frame) s.ocean->AnimateFrame(1.0f / 30.0f);
    // Exact equality is right here, because a velocity of zero adds exactly nothing in each of the
    // 300 frames.
    EXPECT_EQ(s.ocean->FlowOffset(), Vector3{});
    int moved = 0;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        const auto& v = s.ocean->VertexPoints[i];
        EXPECT_EQ(v.Point.x, xs[i]);
        EXPECT_GE(v.Point.y, 0.0f);
        EXPECT_LE(v.Point.y, 0.4f);
        EXPECT_EQ(v.WaveOffset, Vector3{});  // no waves: the bobbing grid alone
        moved += v.Point.y != ys[i] ? 1 : 0;
    }
    // A vertex can happen to end at its starting height, so nine in ten must have moved, not every
    // one.
    EXPECT_GT(moved, static_cast<int>(xs.size()) * 9 / 10);
}

TEST(OceanMesh, VerticesRideTheWaves) {
    oceantest::OceanScene s;
    Configure(*s.ocean, 40.0f, 6.0f, 1.0f);
    s.ocean->Build();
    s.readers.Alive = false;
    WaveData w;
    w.WavePeakPosition = {0.0f, 0, 0};
    w.WaveDimension = {16.0f, 3.0f, 20.0f};
    s.waves->AddWave(w);
    s.ocean->AnimateFrame(0.0f);
    float highest = 0.0f;
    for (const auto& v : s.ocean->VertexPoints) {
        // The manager is asked about the vertex's Point, not its AbsolutePoint, because the latter
        // already contains the wave offset.
        EXPECT_NEAR(v.WaveOffset.y, s.waves->GetWaveOffsetAtPosition(v.Point).y, 1e-6f);
        highest = std::max(highest, v.AbsolutePoint().y);
    }
    // The wave is 3 high with its peak in the middle of the grid, so some vertex near the crest
    // must come close to that height.
    EXPECT_GT(highest, 2.5f);
}

TEST(OceanMesh, FlowResetKeepsCrestsAndTheDrawnSurfaceInPlace) {
    // Two identical seas slide by the same amount; only one of them resets its flow.
    oceantest::OceanScene still, reset;
    for (oceantest::OceanScene* s : {&still, &reset}) {
        Configure(*s->ocean, 30.0f, 6.0f, 1.5f);
        s->ocean->Config.MinVelocity = s->ocean->Config.MaxVelocity =
            0.0f;  // no bobbing: only the slide
        // Standing the ocean away from the origin makes a mix-up of local and world positions show
        // in the comparison.
        s->ocean->transform().SetLocalPosition({2.0f, 0.0f, 5.0f});
        // Seeded again for each sea, so both get the same random heights and can be compared
        // vertex by vertex.
        engine::Random::Seed(11);
        s->ocean->Build();
        s->readers.Alive = false;
        s->readers.Velocity = 50.0f;
        WaveData w;
        w.WavePeakPosition = {3.0f, 0, 0};
        w.WaveDimension = {12.0f, 2.0f, 20.0f};
        w.WaveProfile = 0.4f;
        s->waves->AddWave(w);
    }
    // The frame slides the sea by 50 times 0.1, which is 5 units. That is past this limit of 4, so
    // this sea resets within the one frame.
    reset.ocean->Config.FlowResetDistance = 4.0f;
    const float dt = 0.1f;  // 5 units: 3 whole columns
    still.ocean->AnimateFrame(dt);
    reset.ocean->AnimateFrame(dt);
    const int f = 3;

    // Whole columns only: 5 / 1.5 is 3.33, so 3 columns or 4.5 units are taken back and -0.5 stays
    // in the flow offset. Taking back the full 5 would move the grid off the columns.
    EXPECT_NEAR(reset.ocean->FlowOffset().x, 3 * 1.5f - 5.0f, 1e-5f);
    const WaveData& a = *still.waves->GetWaves()[0];
    const WaveData& b = *reset.waves->GetWaves()[0];
    // Compared as absolute positions, because a reset changes the flow offset and the stored peak
    // has to make up for it.
    EXPECT_NEAR(reset.waves->GetAbsolutePositionFromPosition(b.WavePeakPosition).x,
                still.waves->GetAbsolutePositionFromPosition(a.WavePeakPosition).x, 1e-4f);

    int xCount = reset.ocean->XCount();
    int rowStart = 0;
    for (int i = 0; i < reset.ocean->ZCount(); ++i) {
        int n = reset.ocean->RowLength(i);
        // After the reset, vertex j has to lie where vertex j + 3 lies in the other sea. With 20
        // columns, j runs from 0 to 16 and is matched with 3 to 19.
        for (int j = 0; j + f < xCount; ++j) {
            Vector3 moved =
                reset.ocean->VertexPoints[static_cast<std::size_t>(rowStart + j)].AbsolutePoint();
            Vector3 was = still.ocean->VertexPoints[static_cast<std::size_t>(rowStart + j + f)]
                              .AbsolutePoint();
            EXPECT_NEAR(moved.x, was.x, 1e-4f) << i << "," << j;
            EXPECT_NEAR(moved.y, was.y, 1e-4f) << i << "," << j;
            EXPECT_NEAR(moved.z, was.z, 1e-4f) << i << "," << j;
        }
        // The renewed vertices at the right end sit on the grid, flat and new.
        for (int j = xCount - f; j < n; ++j) {
            const auto& v = reset.ocean->VertexPoints[static_cast<std::size_t>(rowStart + j)];
            // For example, vertex 17 of an even row belongs at -15 + 25.5 = 10.5, and that of an
            // odd row at 9.75.
            EXPECT_NEAR(v.Point.x, -15.0f + 1.5f * j - 0.75f * (i % 2), 1e-4f);
        }
        // Row lengths alternate between 20 and 21, so the start of a row has to be summed and
        // cannot be had by multiplying.
        rowStart += n;
    }
}

TEST(OceanMesh, FramesReuseTheirBuffers) {
    oceantest::OceanScene s;
    Configure(*s.ocean, 60.0f, 20.0f, 1.0f);
    // At 15 units per second each frame slides 0.25 units, so the flow resets many times within
    // the measured frames, and resets too must not allocate.
    s.ocean->Config.FlowResetDistance = 2.0f;
    s.ocean->Build();
    std::vector<int> indices = s.ocean->Triangles;
    const int* data = s.ocean->Triangles.data();
    s.readers.Velocity = 15.0f;
    game::WaveConfig rolling =
        oceantest::FixedConfig(game::Enums::WaveType::Rolling, 12.0f, 0.2f, 0.5f, 3.0f);
    // Putting a type in the random pool keeps new waves coming, so the measured frames include
    // making and dropping waves.
    rolling.RandomPool = true;
    rolling.Probability = 1.0f;
    s.waves->Config.WaveConfigs.push_back(rolling);
    for (int i = 0; i < 600; ++i) s.ocean->AnimateFrame(1.0f / 60.0f);  // warm the wave records
    // Nothing but the frames may come between the two counts, since any allocation counted in that
    // stretch would fail the test.
    long long before = AllocCounter::Count();
    for (int i = 0; i < 600; ++i) s.ocean->AnimateFrame(1.0f / 60.0f);
    EXPECT_EQ(AllocCounter::Count(), before);
    EXPECT_EQ(s.ocean->Triangles, indices);
    // The same address shows that the index buffer was kept, not replaced by an equal copy.
    EXPECT_EQ(s.ocean->Triangles.data(), data);
    EXPECT_FALSE(s.waves->GetWaves().empty());
}

TEST(OceanMesh, AutoBuildAnimatesEveryFrameUntilDeactivated) {
    oceantest::OceanScene s;
    engine::FrameLoop loop(s.scene);
    engine::GameObject& sea = s.scene.CreateObject("AutoOcean");
    // The settings go in through the callback because the grid already exists when
    // AddComponentWith returns, as the next check shows. Set later, they would miss the build.
    OceanMesh& ocean = sea.AddComponentWith<OceanMesh>([&](OceanMesh& o) {
        Configure(o, 20.0f, 6.0f, 1.0f);
        o.AutoBuild = true;
        o.Readers = &s.readers;
        o.Waves = s.waves;
    });
    EXPECT_FALSE(ocean.VertexPoints.empty());
    s.readers.Velocity = 6.0f;
    loop.RunFrame(0.1f);
    float slid = ocean.FlowOffset().x;
    // Forward travel slides the sea towards -x, so the offset is negative.
    EXPECT_LT(slid, 0.0f);
    ocean.Deactivate();
    loop.RunFrame(0.1f);
    // Compared exactly: after Deactivate the loop must not call AnimateFrame at all.
    EXPECT_EQ(ocean.FlowOffset().x, slid);
}

// The faces made on the frame worker are the ones made at once, frame after frame.
TEST(OceanMesh, FacesMadeBesideTheFrameMatchThoseMadeAtOnce) {
    // Runs 20 frames of the same sea with the worker on or off and returns copies of the vertices
    // and colours, since the scene is gone once the lambda ends. The worker is shared by the whole
    // process, so threading is switched off again before returning, or later tests would run
    // threaded.
    const auto run = [](bool threaded) {
        engine::FrameWorker::Shared().SetThreaded(threaded);
        oceantest::OceanScene s;
        engine::GameObject& sea = s.scene.CreateObject("LitOcean");
        sea.AddComponent<engine::MeshRenderer>().SetSharedMaterial(
            game::OceanLook{}.CreateMaterial());
        OceanMesh& ocean = sea.AddComponent<OceanMesh>();
        Configure(ocean, 30.0f, 6.0f, 1.0f);
        ocean.Waves = s.waves;
        s.waves->Ocean = &ocean;
        WaveData w;
        w.WaveDimension = {12.0f, 4.0f, 20.0f};
        s.waves->AddWave(w);
        // The same seed in both runs leaves threading as the only difference between them.
        engine::Random::Seed(11);
        ocean.Build();
        for (int frame = 0; frame < 20; ++frame) {
            ocean.AnimateFrame(1.0f / 60.0f);
            // Where the renderer takes the frame's faces.
            engine::FrameWorker::Shared().FinishAll();
        }
        engine::FrameWorker::Shared().SetThreaded(false);
        return std::pair{ocean.Mesh->Vertices(), ocean.Mesh->Colors()};
    };
    const auto atOnce = run(false);
    const auto beside = run(true);
    // Two empty meshes would compare equal and prove nothing.
    ASSERT_FALSE(atOnce.first.empty());
    EXPECT_EQ(beside.first, atOnce.first);
    EXPECT_EQ(beside.second, atOnce.second);
}

TEST(OceanMesh, RendersIntoItsRendererWithFacesColouredByHeight) {
    oceantest::OceanScene s;
    engine::GameObject& sea = s.scene.CreateObject("LitOcean");
    auto& renderer = sea.AddComponent<engine::MeshRenderer>();
    game::OceanLook look;
    look.DeepColor = {0, 0, 1, 1};
    look.ShallowColor = {0, 1, 0, 1};
    look.CrestColor = {1, 0, 0, 1};
    look.ShallowHeight = 0.5f;
    look.CrestHeight = 3.0f;
    renderer.SetSharedMaterial(look.CreateMaterial());
    OceanMesh& ocean = sea.AddComponent<OceanMesh>();
    Configure(ocean, 30.0f, 6.0f, 1.0f);
    // Without bobbing, the water away from the wave lies at exactly 0, which puts those faces in
    // the deep colour.
    ocean.Config.VertexHeight = 0.0f;
    ocean.Waves = s.waves;
    s.readers.Alive = false;
    WaveData w;
    w.WaveDimension = {12.0f, 4.0f, 20.0f};
    s.waves->Ocean = &ocean;
    s.waves->AddWave(w);
    ocean.Build();
    ocean.AnimateFrame(0.0f);

    ASSERT_NE(ocean.Mesh, nullptr);
    EXPECT_EQ(renderer.GetMesh(), ocean.Mesh.get());
    // The frame's faces are in the renderer's mesh.
    const std::vector<engine::Vector3>& vertices = ocean.Mesh->Vertices();
    const std::vector<engine::Color>& colors = ocean.Mesh->Colors();
    ASSERT_GT(vertices.size(), 0u);
    EXPECT_EQ(ocean.Mesh->TriangleCount() * 3, static_cast<int>(vertices.size()));
    ASSERT_EQ(colors.size(), vertices.size());
    int deep = 0, crest = 0;
    // Vertices are not shared, so every three in a row are one face, coloured by the mean height
    // of its corners: heights 2, 3 and 4 average 3 and count as crest.
    for (std::size_t k = 0; k < vertices.size(); k += 3) {
        float h = (vertices[k].y + vertices[k + 1].y + vertices[k + 2].y) / 3.0f;
        const engine::Color& c = colors[k];
        EXPECT_EQ(c, colors[k + 2]);  // one colour per face
        if (h <= 0.0f) {
            EXPECT_EQ(c, look.DeepColor);
            ++deep;
        } else if (h >= 3.0f) {
            EXPECT_EQ(c, look.CrestColor);
            ++crest;
        } else if (h > 0.5f) {
            // Of the three colours only the crest has red, so any red shows that the blend towards
            // it has begun.
            EXPECT_GT(c.r, 0.0f);  // between shallow and crest
        }
    }
    // Both counts must be above zero, or the colour checks in the loop could pass without ever
    // having run.
    EXPECT_GT(deep, 0);
    EXPECT_GT(crest, 0);
    // Flat faces light from above.
    EXPECT_NEAR(ocean.Mesh->Normals()[0].y, 1.0f, 1e-4f);
    // The next frame is built into the mesh's old buffers and handed over again, whole.
    ocean.AnimateFrame(0.1f);
    // Sizes are checked against Triangles, which has one index per vertex, so a buffer left short
    // or filled twice would show.
    EXPECT_EQ(ocean.Mesh->Vertices().size(), ocean.Triangles.size());
    EXPECT_EQ(ocean.Mesh->Colors().size(), ocean.Triangles.size());

    ocean.SetOpacity(0.25f);
    EXPECT_FLOAT_EQ(ocean.GetOpacity(), 0.25f);
    // The opacity has to reach the renderer's material as well as the ocean's own getter, since
    // drawing uses the material.
    EXPECT_FLOAT_EQ(renderer.SharedMaterial()->GetFloat("_Opacity"), 0.25f);
}

}  // namespace

// The face buffers are sized from the count before the faces are made: it must be what the walk
// over the grid makes, down to grids too small to hold a face.
TEST(OceanMesh, FaceCountIsWhatTheGridWalkMakes) {
    // The product (2x - 1)(z - 1) gives 18 for 5x3 and 3069 for 50x32, but -4 for 0x5 and 1 for
    // 0x0. The empty grids are listed because the bare product does not hold for them.
    const int grids[][2] = {{0, 0}, {0, 5}, {1, 1}, {1, 2}, {2, 2}, {5, 3}, {4, 4}, {50, 32}};
    for (const auto& g : grids) {
        int walked = 0;
        game::InterleavedGrid::ForEachTriangle(g[0], g[1], [&](int, int, int) { ++walked; });
        EXPECT_EQ(game::InterleavedGrid::FaceCount(g[0], g[1]), walked) << g[0] << "x" << g[1];
    }
}
