#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/physics/Cloth.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using engine::Cloth;
using engine::GameObject;
using engine::PhysicsWorld;
using engine::Scene;
using engine::Vector3;

constexpr float kStep = 1.0f / 50.0f;

// A cloak of 5 x 4 points, 1 wide and 1.5 long, pinned along its first row at the shoulders.
class ClothTest : public ::testing::Test {
protected:
    ClothTest() : sailor(scene.CreateObject("sailor")) {
        sailor.transform().SetPosition({3, 2, 0});
        cloak = &sailor.AddComponentWith<Cloth>([](Cloth& c) {
            c.Columns = 5;
            c.Rows = 4;
            c.Width = 1.0f;
            c.Height = 1.5f;
            c.Damping = 0.1f;
        });
        world = &scene.System<PhysicsWorld>();
    }
    void Run(float seconds, Vector3 velocity = {}) {
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
            sailor.transform().SetPosition(sailor.transform().Position() + velocity * kStep);
            world->FixedStep(kStep);
        }
    }
    // How far the cloth sits from its shape of the last step, carried by `offset`.
    float LargestShift(const std::vector<Vector3>& before, Vector3 offset) const {
        float largest = 0.0f;
        for (int i = 0; i < cloak->VertexCount(); ++i)
            largest = std::max(largest, (cloak->WorldVertex(i) - (before[i] + offset)).Magnitude());
        return largest;
    }
    std::vector<Vector3> WorldVertices() const {
        std::vector<Vector3> out;
        for (int i = 0; i < cloak->VertexCount(); ++i) out.push_back(cloak->WorldVertex(i));
        return out;
    }

    Scene scene;
    GameObject& sailor;
    Cloth* cloak = nullptr;
    PhysicsWorld* world = nullptr;
};

TEST_F(ClothTest, PinnedRowFollowsTheShouldersWhileTheRestHangsAndBlows) {
    EXPECT_TRUE(cloak->IsPinned(2, 0));
    EXPECT_FALSE(cloak->IsPinned(2, 1));
    Run(4.0f);
    // At rest it hangs straight down from the shoulders.
    Vector3 hem = cloak->WorldVertex(cloak->Index(2, 3));
    EXPECT_NEAR(hem.x, 3.0f, 0.01f);
    EXPECT_NEAR(hem.y, 0.5f, 0.05f);

    // Sailing to the right in a wind across the sheet: the pins keep up, the cloak blows out.
    cloak->ExternalAcceleration = {0, 0, -20};
    Run(3.0f, {5, 0, 0});
    Vector3 shoulders = sailor.transform().Position();
    for (int c = 0; c < cloak->Columns; ++c) {
        Vector3 pin = cloak->WorldVertex(cloak->Index(c, 0));
        EXPECT_NEAR(pin.x, shoulders.x - 0.5f + 0.25f * static_cast<float>(c), 1e-3f);
        EXPECT_NEAR(pin.y, shoulders.y, 1e-3f);
        EXPECT_NEAR(cloak->Vertices()[static_cast<std::size_t>(cloak->Index(c, 0))].y, 0.0f, 1e-3f);
    }
    EXPECT_LT(cloak->WorldVertex(cloak->Index(2, 3)).z, -1.0f);
}

// A teleport (a respawn) swings the cloak unless its motion is cleared; cleared, the next step
// starts from the same shape at the new place.
TEST_F(ClothTest, ClearingTheMotionTakesTheCloakAlongATeleport) {
    Run(4.0f);
    const Vector3 jump{-40, 10, 0};
    for (bool clear : {false, true}) {
        SCOPED_TRACE(clear ? "cleared" : "not cleared");
        Run(1.0f);
        std::vector<Vector3> before = WorldVertices();
        sailor.transform().SetPosition(sailor.transform().Position() + jump);
        if (clear) cloak->ClearTransformMotion();
        Run(kStep);
        if (clear)
            EXPECT_LT(LargestShift(before, jump), 0.01f);
        else
            EXPECT_GT(LargestShift(before, jump), 1.0f);
    }
}

TEST_F(ClothTest, AHiddenCloakShownElsewhereStartsThere) {
    Run(2.0f);
    std::vector<Vector3> before = WorldVertices();
    sailor.SetActive(false);
    const Vector3 jump{25, -4, 0};
    sailor.transform().SetPosition(sailor.transform().Position() + jump);
    Run(0.5f);
    sailor.SetActive(true);
    Run(kStep);
    EXPECT_LT(LargestShift(before, jump), 0.01f);
}

}  // namespace
