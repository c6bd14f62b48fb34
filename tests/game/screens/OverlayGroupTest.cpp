#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/screens/OverlayGroup.h"
#include "tests/game/GameContextFixture.h"

namespace {

class OverlayGroupTest : public game::testing::GameContextFixture {
protected:
    void SetUp() override {
        GameContextFixture::SetUp();
        engine::GameObject& o = scene.CreateObject("Screen");
        canvasGroup = &o.AddComponent<engine::CanvasGroup>();
        group = &o.AddComponent<game::OverlayGroup>();
    }
    engine::CanvasGroup* canvasGroup = nullptr;
    game::OverlayGroup* group = nullptr;
};

// A fade runs its alpha through in game time; the group lets the pointer through while it fades
// when told to, and takes it again at the end when told to.
TEST_F(OverlayGroupTest, FadesInGameTimeAndBlocksAsTold) {
    ASSERT_EQ(group->AlphaGroup, canvasGroup);
    group->Hide();
    EXPECT_FALSE(canvasGroup->BlocksRaycasts);
    group->Show();
    EXPECT_FLOAT_EQ(canvasGroup->Alpha, 1.0f);
    EXPECT_TRUE(canvasGroup->BlocksRaycasts);

    group->StartRoutine(group->Fade(1.0f, 0.0f, 0.5f, true, true));
    EXPECT_FALSE(canvasGroup->BlocksRaycasts) << "stops taking the pointer first";
    loop.RunFor(0.25f);
    EXPECT_NEAR(canvasGroup->Alpha, 0.5f, 0.05f);
    EXPECT_FALSE(canvasGroup->BlocksRaycasts);
    loop.RunFor(0.3f);
    EXPECT_FLOAT_EQ(canvasGroup->Alpha, 0.0f);
    EXPECT_TRUE(canvasGroup->BlocksRaycasts) << "takes it again at the end";

    group->StartRoutine(group->Fade(0.0f, 1.0f, 0.2f, false, false));
    loop.RunFor(0.3f);
    EXPECT_FLOAT_EQ(canvasGroup->Alpha, 1.0f);
    // An animated alpha takes the pointer only while the screen is more there than not.
    group->SetAlpha(0.4f);
    EXPECT_FALSE(canvasGroup->BlocksRaycasts);
    group->SetAlpha(0.6f);
    EXPECT_TRUE(canvasGroup->BlocksRaycasts);
}

}  // namespace
