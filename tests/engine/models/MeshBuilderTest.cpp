/*
 * Checks the geometry of generated meshes. One test runs a table of build steps, each with a new
 * builder and mesh, and hands the result to InwardFaces together with a point inside the shape.
 * The other triangulates one concave outline in both winding orders and compares the summed
 * triangle area with the known one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/models/MeshBuilder.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace {

using engine::Mesh;
using engine::MeshBuilder;
using engine::Vector2;
using engine::Vector3;

// Every face of a shape that is star-shaped around centre points away from it.
int InwardFaces(const Mesh& m, const Vector3& centre) {
    int inward = 0;
    const auto& p = m.Vertices();
    const auto& n = m.Normals();
    // Vertices are read in threes, one triangle each, and the normal of the first vertex stands
    // for the whole face.
    for (std::size_t t = 0; t + 2 < p.size(); t += 3) {
        Vector3 c = (p[t] + p[t + 1] + p[t + 2]) / 3.0f;
        // A product of zero counts as inward too, so a zero normal is caught here.
        if (Vector3::Dot(n[t], c - centre) <= 0.0f) ++inward;
    }
    return inward;
}

TEST(MeshBuilder, ClosedPrimitivesFaceOutwardWithUnitNormals) {
    struct Case {
        const char* name;
        std::function<void(MeshBuilder&)> build;
        Vector3 centre;
    };
    const engine::Color c = engine::Color::White();
    const Case cases[] = {
        {"box",
         [&](MeshBuilder& b) {
             b.Box({1, 2, 3}, {1, 2, 3}, c);
         },
         {1, 2, 3}},
        {"prism",
         [&](MeshBuilder& b) {
             b.Prism({0, 0, 0}, 0.5f, 2.0f, 7, c);
         },
         {0, 0, 0}},
        {"cone",
         [&](MeshBuilder& b) {
             b.Cone({0, 0, 0}, 1.0f, 2.0f, 6, c);
         },
         {0, 0.5f, 0}},
        {"frustum",
         [&](MeshBuilder& b) {
             b.Cone({0, 0, 0}, 1.0f, 1.0f, 8, c, 0.5f);
         },
         {0, 0.4f, 0}},
        {"icosphere",
         [&](MeshBuilder& b) {
             b.Icosphere({0, 1, 0}, {2, 1, 1}, 2, c, 0.1f);
         },
         {0, 1, 0}},
        {"rotated prism",
         [&](MeshBuilder& b) {
             b.SetTransform({0, 0, 0}, engine::Quaternion::Euler(0, 0, 90), {1, 1, 1});
             b.Prism({}, 0.1f, 2.0f, 7, c);
         },
         {0, 0, 0}},
        {"mirrored box",
         [&](MeshBuilder& b) {
             b.SetTransform({0, 0, 0}, {}, {-1, 1, 1});
             b.Box({}, {1, 1, 1}, c);
         },
         {0, 0, 0}},
        {"extrusion of a concave outline",
         [&](MeshBuilder& b) {
             // The notch comes down to (1, 0.5), so the centre (1, 0.4) lies just below it, on the
             // inner side of every edge; (1, 1) would already be outside the outline.
             b.Extrude({{0, 0}, {2, 0}, {2, 2}, {1, 0.5f}, {0, 2}}, -0.5f, 0.5f, c, c);
         },
         {1, 0.4f, 0}},
    };
    for (const Case& k : cases) {
        MeshBuilder b;
        k.build(b);
        Mesh m;
        b.Build(m);
        // An empty mesh has no faces to count and would pass both checks below.
        ASSERT_GT(m.TriangleCount(), 0) << k.name;
        EXPECT_EQ(InwardFaces(m, k.centre), 0) << k.name;
        for (const Vector3& n : m.Normals()) ASSERT_NEAR(n.Magnitude(), 1.0f, 1e-4f) << k.name;
    }
}

TEST(MeshBuilder, TriangulationCoversAConcavePolygonExactly) {
    const std::vector<Vector2> outline = {
        {0, 0}, {4, 0}, {4, 3}, {2, 1}, {0, 3}};  // clockwise or not, same area
    for (bool reversed : {false, true}) {
        std::vector<Vector2> o = outline;
        if (reversed) std::reverse(o.begin(), o.end());
        std::vector<int> idx;
        engine::TriangulatePolygon(o, idx);
        // Five corners give 5 - 2 = 3 triangles, so 9 indices.
        ASSERT_EQ(idx.size(), 9u);
        float area = 0;
        for (std::size_t i = 0; i < idx.size(); i += 3) {
            Vector2 a = o[idx[i]], b = o[idx[i + 1]], c = o[idx[i + 2]];
            // Absolute areas make the winding irrelevant and let overlapping triangles add to the
            // sum instead of cancelling.
            area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
        }
        // The 4 by 3 rectangle less the notch, a triangle of base 4 and height 2: 12 - 4 = 8.
        EXPECT_NEAR(area, 4 * 3 - 0.5f * 4 * 2, 1e-4f);
    }
}

}  // namespace
