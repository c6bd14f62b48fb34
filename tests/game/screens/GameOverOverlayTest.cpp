/*
 * Drives the game-over screen with events on the global bus and reads back its texts, star
 * colours, buttons and the stored progress. The fixture supplies the world, the upgrades and the
 * HUD; a test then writes any stored progress it needs and calls MakeScreen to add the quests and
 * the screen. Quest tests fire Spawned, report what the run achieved and fire ShowGameOver, in
 * that order. Running frames afterwards lets the star and level animations finish before the
 * results are checked.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/creatures/Collectable.h"
#include "game/framework/EventManager.h"
#include "game/framework/LocalDataHelper.h"
#include "game/hud/GameLayer.h"
#include "game/hud/GameLayerView.h"
#include "game/localization/Localization.h"
#include "game/progression/QuestManager.h"
#include "game/progression/UpgradesManager.h"
#include "game/screens/GameOverOverlay.h"
#include "game/screens/GameOverOverlayView.h"
#include "game/world/WorldManager.h"
#include "tests/game/GameContextFixture.h"

namespace {

using game::GameOverOverlay;
using game::LocalDataHelper;
using game::Quest;
using game::QuestType;
using game::Enums::DefeatReason;
namespace Events = game::Events;

constexpr float kFrame = 1.0f / 60.0f;

// The scene owns the objects behind these raw pointers. The quests and screen pointers stay null
// until MakeScreen has been called.
class GameOverOverlayTest : public game::testing::GameContextFixture {
protected:
    void SetUp() override {
        GameContextFixture::SetUp();
        texts.Metre = "m";
        texts.LevelFormat = "LEVEL {0}";
        texts.LevelUp = "LEVEL UP";
        texts.Bird = "BIRD";
        texts.Fish = "FISH";
        texts.SpeedTip = "speed";
        texts.DiveTip = "dive";
        texts.WhaleTip = "whale";
        texts.BombTip = "bomb";
        texts.CollectQuest = "COLLECT {0} {1}";
        texts.SingleRunQuest = "{0} IN ONE RUN";
        scene.CreateObject("World").AddComponent<game::WorldManager>();
        upgrades = &scene.CreateObject("Upgrades")
                        .AddComponentWith<game::UpgradesManager>([](game::UpgradesManager& u) {
                            // Mastery thresholds that the mastery test relies on: 7 birds fall
                            // short of 30, while 20 fish reach 20.
                            u.MasterGliderBirdsCollected = 30;
                            u.MasterDiverFishCollected = 20;
                        });
        hud = &game::CreateGameLayer(scene, game::GameLayerSettings{});
        hud->Texts = &texts;
    }
    // Call it after writing stored progress, since the stars are expected to show that progress as
    // soon as it returns. The lists become the quests of levels 1 and 2.
    void MakeScreen(std::vector<Quest> level1, std::vector<Quest> level2) {
        quests = &scene.CreateObject("Quests").AddComponentWith<game::QuestManager>(
            [&](game::QuestManager& q) {
                q.LevelQuests = {{1, std::move(level1)}, {2, std::move(level2)}};
                q.Texts = &texts;
            });
        game::GameOverSettings settings;
        settings.FadeDuration = 0.1f;
        settings.LevelUpDuration = 0.2f;
        // The alpha of an unearned star, so 0.3 in the checks means dim and 1 means earned.
        settings.FadeAlpha = 0.3f;
        screen = &game::CreateGameOverOverlay(scene, settings, 1.05f);
        screen->Texts = &texts;
        // One frame lets the new components start before a test reads them or fires events at
        // them.
        loop.RunFrame(kFrame);
    }
    // The collectable is a local, so the payload's pointer is valid only while Fire runs; a
    // handler must not keep it. The cast sends it as a pointer to const, a different type from a
    // plain &c.
    void Collect(game::Enums::CollectableType type) {
        game::Collectable c;
        c.CollectableType = type;
        game::EventManager::Global()->Fire(Events::Collidable::Collected,
                                           static_cast<const game::Collectable*>(&c));
    }
    // Rounds up to whole frames, and float rounding in the sum may add one more, so checks should
    // leave some slack.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) loop.RunFrame(kFrame);
    }
    float StarAlpha(int i) const { return screen->Stars[static_cast<std::size_t>(i)]->color.a; }

    game::Localization texts;
    game::UpgradesManager* upgrades = nullptr;
    game::GameLayer* hud = nullptr;
    game::QuestManager* quests = nullptr;
    GameOverOverlay* screen = nullptr;
};

// One quest per star, in the order of the stored progress 1 to 3. One bird or one fish completes
// its quest, while the third needs five jumps.
const std::vector<Quest> kLevel1 = {{QuestType::BirdsCollected, 1, false, false},
                                    {QuestType::FishCollected, 1, false, false},
                                    {QuestType::WavesJumped, 5, false, false}};
// The true flag is what adds the single-run wording to the quest's text.
const std::vector<Quest> kLevel2 = {{QuestType::BirdsCollected, 9, true, false}};

// One quest completed earlier, one in this run: the run's quest earns the second star.
TEST_F(GameOverOverlayTest, QuestsOfTheRunEarnTheNextStarsAndAreStored) {
    // One bird of one is stored, so the first quest is complete before the run begins.
    LocalDataHelper::SetQuestProgress1(1.0f);
    MakeScreen(kLevel1, kLevel2);
    EXPECT_FLOAT_EQ(StarAlpha(0), 1.0f);
    EXPECT_FLOAT_EQ(StarAlpha(1), 0.3f);
    game::EventManager::Global()->Fire(Events::Game::Spawned);
    Collect(game::Enums::CollectableType::Fish);
    game::EventManager::Global()->Fire(Events::UI::ShowGameOver, DefeatReason::Bomb);
    // Read with no frame in between: the tip has to be set while the event is being handled.
    EXPECT_EQ(screen->Tip->GetText(), "bomb");
    Run(4.0f);
    EXPECT_FLOAT_EQ(StarAlpha(1), 1.0f);
    EXPECT_FLOAT_EQ(StarAlpha(2), 0.3f);
    EXPECT_FLOAT_EQ(LocalDataHelper::QuestProgress2(), 1.0f);
    // The third quest still stands at 0 of 5 jumps, so two stars must not raise the level.
    EXPECT_EQ(LocalDataHelper::Level(), 1);
}

TEST_F(GameOverOverlayTest, CompletingTheThirdQuestRaisesTheLevelOnce) {
    // Quest 1 is done and quest 3 stands at 4 of 5. The fish completes quest 2 and one jump takes
    // quest 3 to 5, so all three are complete in this run.
    LocalDataHelper::SetQuestProgress1(1.0f);
    LocalDataHelper::SetQuestProgress3(4.0f);
    MakeScreen(kLevel1, kLevel2);
    game::EventManager::Global()->Fire(Events::Game::Spawned);
    Collect(game::Enums::CollectableType::Fish);
    // The quest sent here names the kind of action; its amount of 0 is not the number of jumps, as
    // the event is expected to count as one.
    game::EventManager::Global()->Fire(Events::Character::QuestAction,
                                       Quest{QuestType::WavesJumped, 0, false, false});
    game::EventManager::Global()->Fire(Events::UI::ShowGameOver, DefeatReason::Drown);
    // At 1.5 seconds the level-up message is still showing; 8 seconds later it has given way to
    // the new level's number.
    Run(1.5f);
    EXPECT_EQ(screen->Level->GetText(), "LEVEL UP");
    Run(8.0f);
    EXPECT_EQ(LocalDataHelper::Level(), 2);
    EXPECT_EQ(screen->Level->GetText(), "LEVEL 2");
    // Built in layers: the collect text takes 9 and the plural BIRDS, the single-run text wraps
    // that, and the progress of 0 of 9 follows as a percentage.
    EXPECT_EQ(screen->Quests[0]->GetText(), "COLLECT 9 BIRDS IN ONE RUN (0%)");
    EXPECT_FLOAT_EQ(screen->Quests[0]->color.a, 0.3f);
    // All three stars are dim again because progress restarts with the new level, even though
    // level 2 lists just one quest.
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(StarAlpha(i), 0.3f) << i;
}

TEST_F(GameOverOverlayTest, WhaleTipIsSpeedOrDiveAndTheResultsComeFromTheLayer) {
    MakeScreen(kLevel1, kLevel2);
    hud->SetSpiritPoints(129.9f);
    // Two tips fit a whale and either may come up, so the event is repeated and both are accepted.
    for (int i = 0; i < 20; ++i) {
        game::EventManager::Global()->Fire(Events::UI::ShowGameOver, DefeatReason::Whale);
        const std::string tip = screen->Tip->GetText();
        EXPECT_TRUE(tip == "speed" || tip == "dive") << tip;
    }
    // 129.9 shows as 129: the points are cut to a whole number, not rounded to 130.
    EXPECT_EQ(screen->Style->GetText(), "129");
    EXPECT_EQ(screen->Score->GetText(), "129");
    EXPECT_FALSE(screen->ContinueButton->ActiveSelf()) << "no milestone was ever reached";
}

TEST_F(GameOverOverlayTest, MasteryCountsUntilTheThresholdThenShowsTheStar) {
    LocalDataHelper::SetBirdsCollected(7);
    LocalDataHelper::SetFishCollected(20);
    MakeScreen(kLevel1, kLevel2);
    game::EventManager::Global()->Fire(Events::UI::ShowGameOver, DefeatReason::Bomb);
    EXPECT_EQ(screen->GlideMasteryCount->GetText(), "  7/30 BIRDS");
    EXPECT_TRUE(screen->GlideMasteryCount->gameObject().ActiveSelf());
    EXPECT_FALSE(screen->GlideMasteryStar->gameObject().ActiveSelf());
    // 20 of 20 already shows the star, so the threshold itself counts as reached.
    EXPECT_FALSE(screen->DiveMasteryCount->gameObject().ActiveSelf());
    EXPECT_TRUE(screen->DiveMasteryStar->gameObject().ActiveSelf());
}

}  // namespace

namespace {

// Writes down the replay's reset and the events of the screen's buttons, in order.
struct ButtonLog : game::BaseComponent {
    // The reset callback and the bus events write to the same list, which is what makes their
    // relative order visible.
    std::vector<std::string> Order;
    void SubscribeEvents() override {
        game::EventManager::Global()->Subscribe(
            this, std::vector<int>{Events::Game::Retry, Events::UI::ShowOptions});
    }
    void OnEvent(int eventName, const game::Payload&) override {
        // Just two events are subscribed to, so whatever is not a retry is the options; a third
        // subscription would need its own case.
        Order.push_back(eventName == Events::Game::Retry ? "retry" : "options");
    }
};

// The corner buttons act only while the screen is there: the replay resets the tutorial before
// the next run, and the options open once until they are closed again.
TEST_F(GameOverOverlayTest, TutorialReplayAndOptionsButtons) {
    MakeScreen(kLevel1, kLevel2);
    ButtonLog& log = scene.CreateObject("Log").AddComponent<ButtonLog>();
    screen->ResetTutorial = [&log] { log.Order.push_back("reset"); };
    ASSERT_NE(screen->TutorialButton, nullptr);
    ASSERT_NE(screen->OptionsButton, nullptr);
    // Called before any ShowGameOver, so neither button may have an effect yet.
    screen->OnPlayTutorial();
    screen->ShowOptions();
    EXPECT_TRUE(log.Order.empty()) << "the screen is not shown";

    game::EventManager::Global()->Fire(Events::UI::ShowGameOver, DefeatReason::Bomb);
    Run(1.0f);
    screen->ShowOptions();
    // The second call must add nothing, because the options are still open until HideOptions
    // arrives.
    screen->ShowOptions();
    EXPECT_EQ(log.Order, std::vector<std::string>{"options"});
    game::EventManager::Global()->Fire(Events::UI::HideOptions);
    EXPECT_FALSE(screen->IsShowingOptions());
    log.Order.clear();
    screen->OnPlayTutorial();
    // The replay has already started the next run, so this press must not fire a second retry.
    screen->OnRetry();
    EXPECT_EQ(log.Order, (std::vector<std::string>{"reset", "retry"}))
        << "one run, after the reset";
}

}  // namespace
