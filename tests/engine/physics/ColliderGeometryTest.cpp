/*
 * Compares the bounds, closest points and overlap answers of box and sphere colliders with values
 * worked out by hand. The tests place, turn and scale an object through its transform and then
 * query the collider directly, without running a physics step. Closest points are measured against
 * the axis-aligned bounds, while overlaps are decided by the real shapes, so a turned box can give
 * different answers to the two.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::BoxCollider;
using engine::GameObject;
using engine::Quaternion;
using engine::Scene;
using engine::SphereCollider;
using engine::Vector3;

// Compares each component on its own, so a failure shows which axis is off.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

struct ClosestCase {
    const char* name;
    Vector3 query;
    Vector3 expected;
};

// A box of size (2, 4, 6) around local centre (1, 0, 0), on an object at (10, 0, 0) scaled by 2:
// its world bounds run from (10, -4, -6) to (14, 4, 6).
class ClosestPointTest : public ::testing::TestWithParam<ClosestCase> {};

TEST_P(ClosestPointTest, ClampsToTheWorldBounds) {
    Scene scene;
    GameObject& o = scene.CreateObject("box");
    o.transform().SetPosition({10, 0, 0});
    o.transform().SetLocalScale({2, 2, 2});
    // Centre and size are both scaled by the object: the centre lands at 10 + 1 * 2 = 12, and half
    // the x size becomes 2, which gives 10 to 14 in x.
    auto& box = o.AddComponentWith<BoxCollider>([](BoxCollider& b) {
        b.Center = {1, 0, 0};
        b.Size = {2, 4, 6};
    });
    ExpectNear(box.GetBounds().Min(), {10, -4, -6});
    ExpectNear(box.GetBounds().Max(), {14, 4, 6});
    // Each axis is clamped on its own: the query (0, 10, -10) becomes (10, 4, -6), and a point
    // within the bounds comes back unchanged.
    ExpectNear(box.ClosestPointOnBounds(GetParam().query), GetParam().expected);
}

// One query inside, one on a face, one beyond each of the six faces and one beyond three faces at
// once.
INSTANTIATE_TEST_SUITE_P(Box, ClosestPointTest,
                         ::testing::Values(ClosestCase{"Inside", {12, 1, -2}, {12, 1, -2}},
                                           ClosestCase{"OnTheFace", {14, 0, 0}, {14, 0, 0}},
                                           ClosestCase{"BeyondPlusX", {20, 1, 2}, {14, 1, 2}},
                                           ClosestCase{"BeyondMinusX", {0, 1, 2}, {10, 1, 2}},
                                           ClosestCase{"AbovePlusY", {12, 9, 0}, {12, 4, 0}},
                                           ClosestCase{"BelowMinusY", {12, -9, 0}, {12, -4, 0}},
                                           ClosestCase{"BeyondPlusZ", {12, 0, 7}, {12, 0, 6}},
                                           ClosestCase{"BeyondMinusZ", {12, 0, -7}, {12, 0, -6}},
                                           ClosestCase{"Corner", {0, 10, -10}, {10, 4, -6}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ColliderGeometryTest, ARotatedBoxReportsTheBoxAroundIt) {
    Scene scene;
    GameObject& o = scene.CreateObject("box");
    o.transform().SetRotation(Quaternion::Euler(0, 0, 45));
    auto& box = o.AddComponent<BoxCollider>();
    // Half the diagonal of a unit square, the square root of 0.5. Turning the box by 45 degrees
    // about z puts its corners on the x and y axes at this distance and leaves the z half size at
    // 0.5.
    float half = 0.70710678f;
    ExpectNear(box.GetBounds().Max(), {half, half, 0.5f});
    // The bounds are axis-aligned: the corner of the box around the diamond is on the bounds.
    ExpectNear(box.ClosestPointOnBounds({2, 2, 0}), {half, half, 0});
}

TEST(ColliderGeometryTest, ASphereScalesWithItsLargestAxis) {
    Scene scene;
    GameObject& o = scene.CreateObject("ball");
    o.transform().SetPosition({0, 5, 0});
    o.transform().SetLocalScale({1, 3, 2});
    auto& ball = o.AddComponentWith<SphereCollider>([](SphereCollider& s) {
        s.Center = {0, 1, 0};
        s.Radius = 0.5f;
    });
    // The radius takes the largest scale, 0.5 * 3 = 1.5, but the centre offset takes the scale of
    // its own axis: 5 + 1 * 3 = 8. The lowest point of the bounds is therefore at 8 - 1.5 = 6.5.
    EXPECT_FLOAT_EQ(ball.WorldRadius(), 1.5f);
    ExpectNear(ball.WorldCenter(), {0, 8, 0});
    ExpectNear(ball.ClosestPointOnBounds({0, 0, 0}), {0, 6.5f, 0});
}

// Pairs placed relative to a unit box at the origin (or a sphere of radius 1 for sphere pairs).
struct OverlapCase {
    const char* name;
    bool sphereFirst;
    bool sphereSecond;
    Vector3 secondPosition;
    float secondAngle;  // degrees about z
    bool overlaps;
};

class OverlapTest : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(OverlapTest, TellsTheShapesApart) {
    const OverlapCase& c = GetParam();
    Scene scene;
    GameObject& a = scene.CreateObject("a");
    GameObject& b = scene.CreateObject("b");
    b.transform().SetPosition(c.secondPosition);
    b.transform().SetRotation(Quaternion::Euler(0, 0, c.secondAngle));
    // The two branches yield unrelated pointer types, so one is cast to the base class to give the
    // conditional a common type.
    engine::Collider* first =
        c.sphereFirst ? static_cast<engine::Collider*>(&a.AddComponent<SphereCollider>())
                      : &a.AddComponent<BoxCollider>();
    engine::Collider* second =
        c.sphereSecond ? static_cast<engine::Collider*>(&b.AddComponent<SphereCollider>())
                       : &b.AddComponent<BoxCollider>();
    if (c.sphereFirst) static_cast<SphereCollider*>(first)->Radius = 1.0f;
    if (c.sphereSecond) static_cast<SphereCollider*>(second)->Radius = 1.0f;
    EXPECT_EQ(first->Overlaps(*second), c.overlaps);
    // The answer must not depend on which shape is asked, so each pair is tested from both sides.
    EXPECT_EQ(second->Overlaps(*first), c.overlaps);
}

// Exact touching counts as overlap: at x = 1.5 the box face is at 1.0, the sphere's radius, while
// at 1.6 it is at 1.1 and clear. At (1.2, 1.2) the nearest corner is (0.7, 0.7), 0.99 from the
// centre. A box turned by 45 degrees reaches 0.707 along x, so at 1.65 its corner is at 0.943 and
// inside the sphere. For the box pair at (1.15, 1.15) the turned side lies 1.63 - 0.5 = 1.13 along
// the diagonal, beyond the first box's corner at 0.71.
INSTANTIATE_TEST_SUITE_P(
    Shapes, OverlapTest,
    ::testing::Values(
        // Sphere of radius 1 against a unit box.
        OverlapCase{"SphereInsideBox", true, false, {0.2f, 0, 0}, 0, true},
        OverlapCase{"SphereTouchesFace", true, false, {1.5f, 0, 0}, 0, true},
        OverlapCase{"SphereClearOfFace", true, false, {1.6f, 0, 0}, 0, false},
        // The box corner at (0.9, 0.9): inside the sphere's bounds but 1.27 from its centre.
        OverlapCase{"SphereNearCornerOnly", true, false, {1.4f, 1.4f, 0}, 0, false},
        OverlapCase{"SphereReachesCorner", true, false, {1.2f, 1.2f, 0}, 0, true},
        OverlapCase{"SphereAgainstTurnedBox", true, false, {1.65f, 0, 0}, 45, true},
        OverlapCase{"SpheresApart", true, true, {2.1f, 0, 0}, 0, false},
        OverlapCase{"SpheresTouch", true, true, {1.2f, 1.2f, 0}, 0, true},
        OverlapCase{"BoxesFaceToFace", false, false, {0.9f, 0, 0}, 0, true},
        // The turned box's bounds reach the first box, its sides do not.
        OverlapCase{"BoxesBoundsOnly", false, false, {1.15f, 1.15f, 0}, 45, false},
        OverlapCase{"BoxesCornerIn", false, false, {1.1f, 0, 0}, 45, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
