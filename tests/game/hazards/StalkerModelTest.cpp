#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "game/models/EagleModel.h"
#include "game/models/SharkModel.h"

namespace {

// The records scale both models by 2 to 2.5: a shark of 6 to 7 units beside a raft of 5, an eagle
// of as wide a span, both large enough to read from the chase camera.
TEST(StalkerModels, TheSharkAndTheEagleAreBuiltAtTheirSizes) {
    const game::SharkModel shark = game::SharkModel::Build();
    ASSERT_TRUE(shark.Body && shark.Tail);
    const float length =
        shark.Body->bounds().Max().x - (shark.TailPosition.x + shark.Tail->bounds().Min().x);
    EXPECT_GT(length, 2.6f);
    EXPECT_LT(length, 3.2f);
    // The dorsal fin stands above the back, so that it cuts the surface while the body is under.
    EXPECT_GT(shark.Body->bounds().Max().y, 0.9f);

    const game::EagleModel eagle = game::EagleModel::Build();
    ASSERT_TRUE(eagle.Body && eagle.LeftWing && eagle.RightWing);
    const float span = (eagle.RightWingPosition.z + eagle.RightWing->bounds().Max().z) -
                       (eagle.LeftWingPosition.z + eagle.LeftWing->bounds().Min().z);
    EXPECT_GT(span, 2.8f);
    EXPECT_LT(span, 3.8f);
    for (const engine::Mesh* mesh : {shark.Body.get(), shark.Tail.get(), eagle.Body.get(),
                                     eagle.LeftWing.get(), eagle.RightWing.get()}) {
        EXPECT_GT(mesh->TriangleCount(), 4);
        EXPECT_EQ(mesh->Colors().size(), mesh->Vertices().size());
    }
}

}  // namespace
