/*
 * Tests the mesh's derived data (bounds, normals and sub-mesh ranges) and that refilling it costs
 * no memory allocation. Vertices and triangles are set first; RecalculateNormals and
 * RecalculateBounds then work from what is stored, so the tests call them again after each change.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/AllocCounter.h"
#include "engine/models/MeshBuilder.h"
#include "engine/render/Mesh.h"

namespace {

using engine::Mesh;
using engine::Vector3;

TEST(Mesh, BoundsCoverEveryVertexAndSurviveRefills) {
    Mesh m;
    std::vector<Vector3> v = {{-1, 2, 3}, {4, -5, 0.5f}, {0, 0, -2}};
    m.SetVertices(v);
    m.RecalculateBounds();
    EXPECT_EQ(m.bounds().Min(), Vector3(-1, -5, -2));
    EXPECT_EQ(m.bounds().Max(), Vector3(4, 2, 3));
    // Halfway between the corners on each axis: (-1 + 4) / 2 = 1.5, (-5 + 2) / 2 = -1.5, (-2 + 3)
    // / 2 = 0.5.
    EXPECT_EQ(m.bounds().center, Vector3(1.5f, -1.5f, 0.5f));

    m.Clear();
    m.RecalculateBounds();
    // With no vertices the size falls back to zero and the old box is not kept.
    EXPECT_EQ(m.bounds().Size(), Vector3());
}

TEST(Mesh, FlatNormalsFaceOutwardOnUnsharedTriangles) {
    engine::MeshBuilder b;
    b.Box({0, 0, 0}, {2, 1, 4}, engine::Color::White());
    Mesh m;
    b.Build(m);
    // Six faces of two triangles with three corners each, none shared: 6 * 2 * 3 = 36.
    ASSERT_EQ(m.VertexCount(), 36);
    const auto& n = m.Normals();
    const auto& p = m.Vertices();
    for (int t = 0; t < 12; ++t) {
        Vector3 centroid = (p[t * 3] + p[t * 3 + 1] + p[t * 3 + 2]) / 3.0f;
        for (int k = 0; k < 3; ++k) {
            const Vector3& nk = n[t * 3 + k];
            EXPECT_NEAR(nk.Magnitude(), 1.0f, 1e-5f);
            EXPECT_EQ(nk, n[t * 3]) << "all three corners of a flat face share its normal";
        }
        // The box is centred on the origin, so a triangle's centroid also points outward from the
        // middle, and a positive dot product means the normal does too.
        EXPECT_GT(Vector3::Dot(n[t * 3], centroid), 0.0f) << "triangle " << t << " faces inward";
        // The axis-aligned box has only axis-aligned normals.
        const Vector3& a = n[t * 3];
        // For a unit vector this sum is 1 only along an axis; a normal tilted 45 degrees between
        // two axes would give about 1.41.
        EXPECT_NEAR(std::fabs(a.x) + std::fabs(a.y) + std::fabs(a.z), 1.0f, 1e-5f);
    }
}

TEST(Mesh, SharedVerticesAverageUntilSplitForFlatShading) {
    // Two triangles folded along the x axis share an edge.
    Mesh m;
    m.SetVertices(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}});
    // The corner order sets the side: 0, 2, 1 gives z cross x = +y, and 0, 1, 3 gives x cross y =
    // +z. Corners 0 and 1 belong to both triangles, so their normal is (0, 1, 1) scaled to length
    // 1, about 0.707 in y and z.
    m.SetTriangles(std::vector<int>{0, 2, 1, 0, 1, 3});
    m.RecalculateNormals();
    Vector3 up = m.Normals()[2], front = m.Normals()[3];
    EXPECT_NEAR(up.y, 1.0f, 1e-5f);
    EXPECT_NEAR(front.z, 1.0f, 1e-5f);
    EXPECT_NEAR(m.Normals()[0].y, std::sqrt(0.5f), 1e-5f) << "a shared corner averages its faces";
    EXPECT_NEAR(m.Normals()[0].z, std::sqrt(0.5f), 1e-5f);

    // Gives each triangle its own three vertices, in triangle order: 0 to 2 for the first and 3 to
    // 5 for the second. The normals must be computed again afterwards to become flat.
    m.SplitForFlatShading();
    m.RecalculateNormals();
    ASSERT_EQ(m.VertexCount(), 6);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(m.Normals()[k].y, 1.0f, 1e-5f);
    for (int k = 3; k < 6; ++k) EXPECT_NEAR(m.Normals()[k].z, 1.0f, 1e-5f);
}

TEST(Mesh, PerFrameRefillOfTheSameSizeAllocatesNothing) {
    Mesh m;
    m.MarkDynamic();
    std::vector<Vector3> v(3000);
    std::vector<int> idx(3000);
    for (int i = 0; i < 3000; ++i) {
        v[i] = {float(i % 7), float(i % 3), float(i / 3)};
        idx[i] = i;
    }
    m.SetVertices(v);
    m.SetTriangles(idx);
    m.RecalculateNormals();
    // Counted after one full fill, so the first allocation of the buffers is left out and only the
    // repeated frames are measured.
    long long before = AllocCounter::Count();
    for (int frame = 0; frame < 5; ++frame) {
        for (auto& p : v) p.y += 0.1f;
        m.SetVertices(v);
        m.SetTriangles(idx);
        m.RecalculateNormals();
        m.RecalculateBounds();
    }
    EXPECT_EQ(AllocCounter::Count(), before);
    EXPECT_EQ(m.TriangleCount(), 1000);
}

TEST(Mesh, SubMeshesKeepTheirOwnIndexRanges) {
    Mesh m;
    m.SetVertices(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    m.SetSubMeshCount(2);
    m.SetTriangles(std::vector<int>{0, 1, 2}, 0);
    m.SetTriangles(std::vector<int>{1, 3, 2, 0, 3, 1}, 1);
    // The second range starts right after the three indices of the first.
    EXPECT_EQ(m.IndexStart(1), 3);
    EXPECT_EQ(m.IndexCount(1), 6);
    std::vector<int> t;
    m.GetTriangles(t, 1);
    EXPECT_EQ(t, (std::vector<int>{1, 3, 2, 0, 3, 1}));
    // Two indices can't form a triangle, so the range ends up empty, and its earlier three indices
    // are gone as well.
    m.SetTriangles(std::vector<int>{0, 1}, 0);  // a broken triangle is dropped, not half-used
    EXPECT_EQ(m.IndexCount(0), 0);
}

}  // namespace
