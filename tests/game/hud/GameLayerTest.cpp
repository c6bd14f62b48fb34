/*
 * Checks the score display of a run: chained entries with their bonus, the scrolling chain list,
 * the throttled distance text, and what a retry or a defeat does to the distances and stored
 * records. GameLayer is driven by direct calls and by events fired on the global EventManager,
 * while a recorder component on the same bus keeps the quests that are sent out. The expected
 * numbers rest on the settings and the metres per point given in SetUp, so changing those means
 * recomputing them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/EventManager.h"
#include "game/framework/LocalDataHelper.h"
#include "game/hud/GameLayer.h"
#include "game/hud/GameLayerView.h"
#include "game/localization/Localization.h"
#include "game/world/MilestoneAsset.h"
#include "game/world/WorldManager.h"
#include "tests/game/GameContextFixture.h"

namespace {

using game::GameLayer;
using game::Quest;
using game::QuestType;
namespace Events = game::Events;

// Stores a copy of each quest payload in arrival order, so a test can check both which quests were
// sent and their sequence. It subscribes to a single id, which is why OnEvent can ignore the id it
// is given.
class QuestRecorder : public game::BaseComponent {
public:
    std::vector<Quest> Quests;
    void SubscribeEvents() override {
        static const int ids[] = {Events::Character::QuestAction};
        game::EventManager::Global()->Subscribe(this, ids);
    }
    void OnEvent(int, const game::Payload& data) override { Quests.push_back(data.Get<Quest>()); }
};

class GameLayerTest : public game::testing::GameContextFixture {
protected:
    void SetUp() override {
        GameContextFixture::SetUp();
        texts.Metre = "m";
        texts.ChainFormat = "{0}x {1}";
        texts.CloseCall = "Close call";
        world = &scene.CreateObject("World").AddComponent<game::WorldManager>();
        // A factor other than 1 makes a forgotten conversion visible: a world distance of 450 must
        // read as 900 metres.
        world->MetersPerPoint = 2.0f;
        quests = &scene.CreateObject("Quests").AddComponent<QuestRecorder>();
        game::GameLayerSettings settings;
        settings.BonusPerChain = 0.1f;
        settings.MaxVisibleChains = 3;
        settings.UpdateDistanceTextInterval = 0.15f;
        layer = &game::CreateGameLayer(scene, settings);
        layer->Texts = &texts;
    }
    float ContentY() const { return layer->ChainContentOffset.y; }

    game::Localization texts;
    game::WorldManager* world = nullptr;
    QuestRecorder* quests = nullptr;
    GameLayer* layer = nullptr;
};

TEST_F(GameLayerTest, ChainAddsItsPointsWithTheBonusAndReportsThreeQuestActions) {
    layer->AddChain("A 20", 20);
    layer->AddChain("B 50", 50);
    layer->AddChain("C 30", 30);
    layer->CompleteChain();
    // The entries sum to 100 and the bonus counts the entries after the first: 100 x (1 + 0.1 x 2)
    // = 120.
    EXPECT_FLOAT_EQ(layer->SpiritPoints, 120.0f);
    ASSERT_EQ(quests->Quests.size(), 3u);
    EXPECT_EQ(quests->Quests[0].Type, QuestType::SpiritScoreChain);
    EXPECT_FLOAT_EQ(quests->Quests[0].Amount, 120.0f);
    EXPECT_EQ(quests->Quests[1].Type, QuestType::SpiritScoreTotal);
    EXPECT_FLOAT_EQ(quests->Quests[1].Amount, 120.0f);
    EXPECT_EQ(quests->Quests[2].Type, QuestType::SpiritChainCount);
    EXPECT_FLOAT_EQ(quests->Quests[2].Amount, 3.0f);
    EXPECT_EQ(layer->ChainTexts[0]->GetText(), "3x 120");
    EXPECT_TRUE(layer->ChainPoints.empty());

    layer->AddChain("D 40", 40);
    layer->CompleteChain();
    EXPECT_FLOAT_EQ(layer->SpiritPoints, 160.0f) << "one entry has no bonus";
    EXPECT_EQ(layer->ChainTexts[0]->GetText(), "D 40") << "and no total line";
}

TEST_F(GameLayerTest, ListScrollsOneStepForEachEntryPastTheVisibleOnes) {
    const float step = layer->ChainOffset.y;
    for (int i = 0; i < 3; ++i) layer->AddChain("x 1", 1);
    EXPECT_FLOAT_EQ(ContentY(), 0.0f);
    // Three entries fit, so the fourth moves the content by one step, towards negative y, and the
    // fifth makes it two.
    layer->AddChain("x 1", 1);
    EXPECT_FLOAT_EQ(ContentY(), -step);
    layer->AddChain("x 1", 1);
    EXPECT_FLOAT_EQ(ContentY(), -2.0f * step);
    // An active entry can still change after it was added: the returned index picks the row to
    // rewrite, and its points are replaced by 9, not increased by it.
    const int index = layer->AddActiveChain("grows 1", 1);
    layer->UpdateActiveChain("grows 9", 9, index);
    EXPECT_EQ(layer->ChainPoints.back(), 9);
    EXPECT_EQ(layer->ChainTexts[static_cast<std::size_t>(index)]->GetText(), "grows 9");
}

TEST_F(GameLayerTest, CloseCallIsAThirtyPointEntry) {
    game::EventManager::Global()->Fire(Events::Collidable::CloseCall,
                                       game::Enums::CollidableType::Shark);
    ASSERT_EQ(layer->ChainPoints.size(), 1u);
    EXPECT_EQ(layer->ChainPoints[0], 30);
    EXPECT_EQ(layer->ChainTexts[0]->GetText(), "Close call 30");
}

TEST_F(GameLayerTest, PointsShowTruncatedAndTheDistanceTextKeepsItsInterval) {
    layer->SetSpiritPoints(129.9f);
    EXPECT_EQ(layer->PointsText->GetText(), "129");

    int changes = 0;
    std::string last = layer->DistanceText->GetText();
    for (int step = 0; step < 30; ++step) {
        // At 0.02 s a step the 0.15 s interval is first passed on the eighth step (0.16 s), so 30
        // steps give about four changes; the bounds leave one either way.
        engine::Time::BeginFrame(0.02f);
        layer->Distance = step;
        layer->OnFixedStep();
        if (layer->DistanceText->GetText() != last) {
            ++changes;
            last = layer->DistanceText->GetText();
        }
    }
    // 0.6 s of steps with a new distance each: a change at most every 0.15 s.
    EXPECT_GE(changes, 3);
    EXPECT_LE(changes, 5);
    EXPECT_EQ(last.back(), 'm');
}

TEST_F(GameLayerTest, RetryFromACheckpointStartsTheDistanceThereAndDefeatKeepsTheBests) {
    game::MilestoneAsset checkpoint;
    checkpoint.StartDistance = 450.0f;
    game::EventManager::Global()->Fire(Events::Game::Retry,
                                       static_cast<const game::MilestoneAsset*>(&checkpoint));
    EXPECT_EQ(layer->Distance, 900);
    const int plays = game::LocalDataHelper::PlayCount();
    layer->SetSpiritPoints(77.0f);
    world->StartingDistance = 450.0f;
    // 50 units past the checkpoint are 100 metres. No fixed step runs before the defeat, so the
    // furthest distance expected below is still the 900 set by the retry.
    world->SetDistance(500.0f);
    game::EventManager::Global()->Fire(Events::Game::Defeat, game::Enums::DefeatReason::Bomb);
    EXPECT_EQ(game::LocalDataHelper::FurthestDistance(), 900);
    // 77 points and 100 metres travelled from the checkpoint.
    EXPECT_EQ(game::LocalDataHelper::TopScore(), 177);
    EXPECT_EQ(game::LocalDataHelper::PlayCount(), plays);
}

}  // namespace
