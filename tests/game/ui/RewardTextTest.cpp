#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Text3D.h"
#include "game/framework/ComponentManager.h"
#include "game/framework/PoolableKeyFactory.h"
#include "game/ui/RewardText.h"
#include "game/ui/RewardTextSettings.h"
#include "tests/game/GameContextFixture.h"

namespace {

using engine::Vector3;
using game::RewardText;

class RewardTextTest : public game::testing::GameContextFixture {
protected:
    void SetUp() override {
        settings.Key = "TestReward";
        settings.OffsetPosition = {-1.0f, 2.0f, 0.0f};
        settings.Duration = 1.0f;
        RewardText::RegisterPrototypes(settings);
        GameContextFixture::SetUp();
    }
    RewardText* Take() {
        return game::ComponentManager::Instance->GetPooledComponent<RewardText>(
            game::PoolableKeyFactory::Get(settings.Key));
    }

    game::RewardTextSettings settings;
};

// The label drifts from where it started to start + offset, fading as it goes, then parks.
TEST_F(RewardTextTest, DriftsAndFadesOverItsDurationThenReturnsToItsPool) {
    const float frame = 0.125f;
    loop.RunFrame(frame);
    RewardText* label = Take();
    const Vector3 start{4.0f, 1.0f, 0.0f};
    label->transform().SetLocalPosition(start);
    label->Animate("+1");
    EXPECT_EQ(label->FloatingText->GetText(), "+1");
    // The first frame's time is counted at once.
    for (int i = 1; i < 4; ++i) loop.RunFrame(frame);
    EXPECT_NEAR(label->transform().LocalPosition().x, start.x - 0.5f, 1e-4f);
    EXPECT_NEAR(label->transform().LocalPosition().y, start.y + 1.0f, 1e-4f);
    EXPECT_NEAR(label->FloatingText->color.a, 0.5f, 1e-4f);
    EXPECT_FALSE(label->Pooled());

    for (int i = 0; i < 5; ++i) loop.RunFrame(frame);
    EXPECT_TRUE(label->Pooled());
    EXPECT_FALSE(label->gameObject().ActiveSelf());
    // Taken again, it is the same label, ready for the next reward.
    EXPECT_EQ(Take(), label);
}

}  // namespace
