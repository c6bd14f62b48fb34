/*
 * Runs bodies and jointed chains through fixed steps of the physics world and compares where they
 * end up with positions worked out by hand. The single-body cases vary one table of flags. The
 * chain tests share Flag, which hangs segments from a kinematic pole, each joined to the one
 * before it, and whose Run pushes the segments and advances the world. The scene owns the objects;
 * Flag only keeps pointers to them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using engine::DistanceJoint2D;
using engine::GameObject;
using engine::PhysicsWorld;
using engine::Rigidbody;
using engine::Rigidbody2D;
using engine::Scene;
using engine::Vector2;
using engine::Vector3;

constexpr float kStep = 0.02f;

struct BodyCase {
    const char* name;
    bool kinematic;
    bool gravity;
    bool active;
    Vector3 expected;  // position after one second
};

class RigidbodyTest : public ::testing::TestWithParam<BodyCase> {};

TEST_P(RigidbodyTest, VelocityMovesTheObject) {
    const BodyCase& c = GetParam();
    Scene scene;
    GameObject& o = scene.CreateObject("body");
    auto& body = o.AddComponent<Rigidbody>();
    body.Velocity = {-3, 1, 0};
    body.IsKinematic = c.kinematic;
    body.UseGravity = c.gravity;
    o.SetActive(c.active);
    PhysicsWorld& world = scene.System<PhysicsWorld>();
    world.Gravity = {0, -2, 0};
    // Fifty steps of 0.02 make the one second of the expected positions. For the falling body the
    // y velocity after step n is 1 - 0.04 n; summed over n = 1 to 50 that is 50 - 51 = -1, and
    // times 0.02 it gives y = -0.02.
    for (int i = 0; i < 50; ++i) world.FixedStep(kStep);
    Vector3 p = o.transform().Position();
    EXPECT_NEAR(p.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(p.y, c.expected.y, 1e-3f);
}

// With gravity: v after n steps is 1 - 2 n dt, and the position sums those velocities.
INSTANTIATE_TEST_SUITE_P(Bodies, RigidbodyTest,
                         ::testing::Values(BodyCase{"Moving", false, false, true, {-3, 1, 0}},
                                           BodyCase{"Falling", false, true, true, {-3, -0.02f, 0}},
                                           BodyCase{"Kinematic", true, true, true, {0, 0, 0}},
                                           BodyCase{"Inactive", false, false, false, {0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A flag: a kinematic pole and a chain of segments linked one after the other.
struct Flag {
    explicit Flag(Scene& scene, int segments = 4) {
        GameObject& p = scene.CreateObject("pole");
        pole = &p.AddComponentWith<Rigidbody2D>([](Rigidbody2D& b) { b.IsKinematic = true; });
        holder = &scene.CreateObject("bodies");
        Rigidbody2D* previous = pole;
        for (int i = 0; i < segments; ++i) {
            GameObject& s = scene.CreateObject("segment", &holder->transform());
            // Segment i starts i + 1 below the pole, so neighbours are 1 apart, which equals the
            // joint's Distance, and the chain begins without stretch.
            s.transform().SetPosition({0, -static_cast<float>(i + 1), 0});
            auto& body = s.AddComponentWith<Rigidbody2D>([](Rigidbody2D& b) { b.Drag = 2.0f; });
            // The pointer is captured by value because the loop moves previous on to this segment
            // right afterwards.
            s.AddComponentWith<DistanceJoint2D>([previous](DistanceJoint2D& j) {
                j.ConnectedBody = previous;
                j.Distance = 1.0f;
            });
            bodies.push_back(&body);
            previous = &body;
        }
    }
    void Run(PhysicsWorld& world, Vector2 force, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
            // A step uses up the pending force, so a steady push has to be added again before each
            // one.
            for (Rigidbody2D* b : bodies) b->AddForce(force);
            world.FixedStep(kStep);
        }
    }
    Rigidbody2D* pole = nullptr;
    GameObject* holder = nullptr;
    // Ordered from the pole outwards. Run touches every entry, so a body that is destroyed must be
    // taken out first.
    std::vector<Rigidbody2D*> bodies;
};

// The same force on every segment: the chain comes to rest in a straight line along the sum of
// the force and the weight.
TEST(ChainTest, AChainUnderASteadyForceSettlesAlongIt) {
    Scene scene;
    Flag flag(scene);
    PhysicsWorld& world = scene.System<PhysicsWorld>();
    world.Gravity = {0, -10, 0};
    flag.Run(world, {10, 0}, 20.0f);
    // Force (10, 0) and weight (0, -10) add up to a pull at 45 degrees down to the right, so the
    // fourth segment, four links out, rests near (2.83, -2.83). Measured from the +x axis that
    // direction is 315 degrees, the angle expected of each segment.
    Vector2 along = Vector2{10, -10}.Normalized();
    for (std::size_t i = 0; i < flag.bodies.size(); ++i) {
        Vector2 p = flag.bodies[i]->Position();
        Vector2 expected = along * static_cast<float>(i + 1);
        EXPECT_NEAR(p.x, expected.x, 0.02f) << "segment " << i;
        EXPECT_NEAR(p.y, expected.y, 0.02f) << "segment " << i;
        EXPECT_LT(flag.bodies[i]->Velocity.Magnitude(), 0.01f);
        EXPECT_EQ(flag.bodies[i]->PendingForce(), Vector2{});
        // Each segment points away from the one before it.
        EXPECT_NEAR(flag.bodies[i]->transform().EulerAngles().z, 315.0f, 0.5f);
    }
}

TEST(ChainTest, AScaledSegmentLengthensItsLinkAndTheChainFollowsItsHolder) {
    Scene scene;
    Flag flag(scene, 2);
    PhysicsWorld& world = scene.System<PhysicsWorld>();
    world.Gravity = {0, -10, 0};
    // A segment scaled by 2 stretches its link of Distance 1 to 2, so the two come to rest at -2
    // and -4.
    for (Rigidbody2D* b : flag.bodies) b->transform().SetLocalScale({2, 2, 2});
    flag.Run(world, {0, 0}, 10.0f);
    EXPECT_NEAR(flag.bodies[0]->Position().y, -2.0f, 0.02f);
    EXPECT_NEAR(flag.bodies[1]->Position().y, -4.0f, 0.02f);

    // Moving the pole and the holder together (a respawn) carries the chain without a swing.
    flag.pole->transform().SetPosition({0, 30, 0});
    // The segments are children of the holder and move up by 30 with it, which keeps their
    // distance from the pole: 30 - 4 = 26 for the second. Moving the pole alone would leave the
    // first link far too long.
    flag.holder->transform().SetPosition({0, 30, 0});
    flag.Run(world, {0, 0}, kStep);
    EXPECT_NEAR(flag.bodies[1]->Position().y, 26.0f, 0.02f);
    EXPECT_LT(flag.bodies[1]->Velocity.Magnitude(), 0.5f);
}

TEST(ChainTest, ALinkToADestroyedBodyHoldsNothing) {
    Scene scene;
    Flag flag(scene, 2);
    PhysicsWorld& world = scene.System<PhysicsWorld>();
    // The joint sits on the second segment, so this pointer stays good when the first one is
    // destroyed.
    auto* link = flag.bodies[1]->gameObject().GetComponent<DistanceJoint2D>();
    scene.Destroy(flag.bodies[0]->gameObject());
    scene.CollectDestroyed();
    EXPECT_FALSE(link->Connected());
    world.Gravity = {0, -10, 0};
    // The first entry now points to a destroyed body that Run would push. After the erase, index 0
    // is the former second segment.
    flag.bodies.erase(flag.bodies.begin());
    flag.Run(world, {0, 0}, 1.0f);
    // It falls (held, it would stay at -2).
    EXPECT_LT(flag.bodies[0]->Position().y, -4.0f);
}

}  // namespace
