/*
 * Casts rays at a small fixed scene and checks which collider is hit, where, and with what normal
 * and distance. The fixture builds the shapes once per test, and the parameterised test runs one
 * ray from the table against them. Two further tests cover the flag that leaves triggers out and a
 * scene that has no colliders.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::BoxCollider;
using engine::Physics2D;
using engine::Scene;
using engine::SphereCollider;
using engine::Vector2;
using engine::Vector3;

// Two shapes in the playing plane: a unit box at (5, 0) and a ball of radius 1 at (10, 0), both
// deep in z, which the cast ignores; a switched-off box sits in front of them at (2, 0).
class Physics2DTest : public ::testing::Test {
protected:
    Physics2DTest() {
        auto& b = scene.CreateObject("box");
        b.transform().SetPosition({5, 0, 40});
        box = &b.AddComponent<BoxCollider>();
        auto& s = scene.CreateObject("ball");
        s.transform().SetPosition({10, 0, -3});
        ball = &s.AddComponent<SphereCollider>();
        ball->Radius = 1.0f;
        auto& o = scene.CreateObject("off");
        o.transform().SetPosition({2, 0, 0});
        // Covers x from 1.5 to 2.5, so if it still counted it would be the first thing hit by a
        // ray along +x from the origin.
        o.AddComponent<BoxCollider>().SetEnabled(false);
    }
    Scene scene;
    BoxCollider* box = nullptr;
    SphereCollider* ball = nullptr;
};

struct RayCase {
    const char* name;
    Vector2 origin;
    Vector2 direction;
    float distance;
    const char* hit;  // object name, or null for a miss
    Vector2 point;
    Vector2 normal;
};

// The fixture already derives from Test, so only the parameter interface is added here.
class RaycastTest : public Physics2DTest, public ::testing::WithParamInterface<RayCase> {};

constexpr float kFar = std::numeric_limits<float>::infinity();

TEST_P(RaycastTest, FindsTheNearestShape) {
    const RayCase& c = GetParam();
    engine::RaycastHit2D hit = Physics2D::Raycast(scene, c.origin, c.direction, c.distance);
    if (!c.hit) {
        EXPECT_FALSE(hit);
        return;
    }
    // Stops the test on a miss, before the collider pointer below is followed.
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().Name(), c.hit);
    EXPECT_NEAR(hit.point.x, c.point.x, 1e-4f);
    EXPECT_NEAR(hit.point.y, c.point.y, 1e-4f);
    EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-4f);
    EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-4f);
    // The distance is in world units from the origin, even when the direction is not of unit
    // length, as with (3, 0).
    EXPECT_NEAR(hit.distance, (hit.point - c.origin).Magnitude(), 1e-4f);
}

// The ray at y = 0.8 clears the box top at 0.5 and meets the ball at x = 10 - sqrt(1 - 0.64) =
// 9.4, with normal (-0.6, 0.8). The box face is at 4.5, so a limit of 4.0 misses and one of
// exactly 4.5 hits. A ray that starts inside a shape reports its own origin, with the normal
// turned against its direction.
INSTANTIATE_TEST_SUITE_P(
    Rays, RaycastTest,
    ::testing::Values(
        RayCase{"NearestOfTwoPastASwitchedOffOne", {0, 0}, {3, 0}, kFar, "box", {4.5f, 0}, {-1, 0}},
        RayCase{"FromTheOtherSide", {20, 0}, {-1, 0}, kFar, "ball", {11, 0}, {1, 0}},
        RayCase{"DownOntoTheTop", {5.2f, 9}, {0, -1}, kFar, "box", {5.2f, 0.5f}, {0, 1}},
        RayCase{"PassesBetween", {0, 0.8f}, {1, 0}, kFar, "ball", {9.4f, 0.8f}, {-0.6f, 0.8f}},
        RayCase{"TooShort", {0, 0}, {1, 0}, 4.0f, nullptr, {}, {}},
        RayCase{"JustLongEnough", {0, 0}, {1, 0}, 4.5f, "box", {4.5f, 0}, {-1, 0}},
        RayCase{"PointsAway", {0, 0}, {-1, 0}, kFar, nullptr, {}, {}},
        RayCase{"Overhead", {0, 3}, {1, 0}, kFar, nullptr, {}, {}},
        RayCase{"StartsInside", {10.2f, 0}, {1, 0}, kFar, "ball", {10.2f, 0}, {-1, 0}},
        RayCase{"NoDirection", {0, 0}, {0, 0}, kFar, nullptr, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Physics2DTest, TriggersCanBeLeftOut) {
    box->IsTrigger = true;
    EXPECT_EQ(Physics2D::Raycast(scene, {0, 0}, {1, 0}).collider, box);
    // With the box left out, the ray goes on to the ball behind it.
    EXPECT_EQ(Physics2D::Raycast(scene, {0, 0}, {1, 0}, kFar, false).collider, ball);
}

TEST(Physics2DEmptyTest, ASceneWithoutCollidersHitsNothing) {
    Scene scene;
    EXPECT_FALSE(Physics2D::Raycast(scene, {0, 0}, {1, 0}));
}

}  // namespace
