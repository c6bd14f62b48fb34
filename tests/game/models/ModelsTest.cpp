/*
 * Checks the meshes built by game::Models and the object tree that CreateRaft assembles. The first
 * test takes meshes straight from the builders and measures their bounds, triangle counts and
 * colours against a table of size ranges. The second builds the raft under a scene object and
 * finds its parts by name, so a renamed or re-parented child fails here.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/models/Models.h"

namespace {

using engine::Mesh;
using engine::Vector3;

TEST(Models, EveryModelIsBuiltAtGameScale) {
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        float minSize, maxSize;  // largest extent, world units
    };
    // Five is the number of flag segments asked for, and the check on FlagSegments below expects
    // exactly that many.
    game::RaftModel raft = game::Models::Raft(5);
    const Case cases[] = {{"raft", raft.Raft, 1.8f, 2.4f},
                          {"sailor", raft.Sailor, 0.6f, 1.0f},
                          {"sail", raft.Sail, 1.4f, 1.9f},
                          {"cloak", raft.Cloak, 0.2f, 0.6f},
                          {"bomb", game::Models::Bomb(), 0.6f, 1.0f},
                          {"bird", game::Models::Bird(), 0.6f, 1.2f},
                          {"fish", game::Models::Fish(), 0.4f, 0.8f},
                          {"mountain", game::Models::Mountain(0), 4, 9},
                          {"ridge", game::Models::Mountain(1), 4, 11},
                          {"iceberg", game::Models::Iceberg(), 2, 4}};
    for (const Case& c : cases) {
        // A null mesh ends the test here, because the next lines dereference it.
        ASSERT_TRUE(c.mesh) << c.name;
        EXPECT_GT(c.mesh->TriangleCount(), 10) << c.name;
        Vector3 s = c.mesh->bounds().Size();
        float largest = std::max(s.x, std::max(s.y, s.z));
        EXPECT_GE(largest, c.minSize) << c.name;
        EXPECT_LE(largest, c.maxSize) << c.name;
        EXPECT_EQ(c.mesh->Colors().size(), c.mesh->Vertices().size()) << c.name;
    }
    EXPECT_GT(raft.Raft->bounds().Size().x, raft.Raft->bounds().Size().z)
        << "the raft is long along x";
    // With the tolerance, the lowest point of the logs must lie between -0.115 and -0.055, taking
    // y = 0 as the water line.
    EXPECT_NEAR(raft.Raft->bounds().Min().y, -0.085f, 0.03f) << "logs sit in the water";

    ASSERT_EQ(raft.FlagSegments.size(), 5u);
    for (const auto& seg : raft.FlagSegments) {
        // Each segment hangs from its own origin and trails along -x by one segment length.
        EXPECT_NEAR(seg->bounds().Max().x, 0.0f, 2e-3f);  // the sheet's thickness
        EXPECT_NEAR(seg->bounds().Min().x, -raft.FlagSegmentLength, 2e-3f);
    }
}

TEST(Models, RaftObjectsCarryTheNamedParts) {
    engine::Scene scene;
    auto& root = scene.CreateObject("Player");
    engine::GameObject& raft = game::Models::CreateRaft(root);
    for (const char* name : {"Body", "SailPivot", "Sailor"})
        EXPECT_NE(raft.FindChild(name), nullptr) << name;
    engine::GameObject* pivot = raft.FindChild("SailPivot");
    // The pivot is dereferenced next, so a missing one must stop the test and not just be
    // recorded.
    ASSERT_NE(pivot, nullptr);
    EXPECT_NE(pivot->FindChild("Sail"), nullptr);
    // The flag turns with the sail pivot (the flag component then counter-rotates FlagScale).
    engine::GameObject* flag = pivot->FindChild("FlagScale");
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->transform().ChildCount(), 4);
    EXPECT_GT(flag->transform().Position().y, 1.7f) << "at the top of the mast";
    EXPECT_NE(raft.FindChild("Sailor")->FindChild("Cloak"), nullptr);
    std::vector<engine::MeshRenderer*> renderers;
    root.GetComponentsInChildren(renderers);
    // Collected from the Player root, so a renderer added to or dropped from any part of the raft
    // changes this total.
    EXPECT_EQ(renderers.size(), 4u + 4u);  // body, sail, sailor, cloak and four flag segments
}

}  // namespace
