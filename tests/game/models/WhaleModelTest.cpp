#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Mesh.h"
#include "game/models/Models.h"
#include "game/models/WhaleModel.h"

namespace {

using engine::Vector3;

TEST(WhaleModel, IsBigEnoughToSwallowTheRaftWithItsPartsOnTheirPivots) {
    const game::WhaleModel whale = game::WhaleModel::Build();
    for (const auto& mesh : {whale.Body, whale.Jaw, whale.Tail}) {
        ASSERT_TRUE(mesh);
        EXPECT_GT(mesh->TriangleCount(), 50);
        EXPECT_EQ(mesh->Colors().size(), mesh->Vertices().size());
    }
    // The raft is drawn at twice its model size in the game; the whale dwarfs it.
    const float raftLength = 2.0f * game::Models::Raft().Raft->bounds().Size().x;
    EXPECT_GT(whale.Length, 4.0f * raftLength);
    EXPECT_LT(whale.Length, 30.0f);

    // The jaw reaches forward and down from its hinge, the tail back from its root.
    const engine::Bounds jaw = whale.Jaw->bounds();
    EXPECT_GT(jaw.Min().x, -0.3f);
    EXPECT_LT(jaw.Max().y, 0.3f);
    EXPECT_LT(whale.Tail->bounds().Max().x, 0.6f);
    // The mouth sits in the head, in front of the hinge and behind the snout.
    const engine::Bounds body = whale.Body->bounds();
    EXPECT_GT(whale.MouthCenter.x, whale.JawPosition.x);
    EXPECT_LT(whale.MouthCenter.x, body.Max().x);
    EXPECT_LT(whale.TailPosition.x, whale.JawPosition.x);
}

}  // namespace
