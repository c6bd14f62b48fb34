#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/InputState.h"
#include "engine/render/Renderer.h"
#include "game/framework/CachedPrefs.h"
#include "game/framework/EventManager.h"
#include "game/framework/LocalDataHelper.h"
#include "game/scenes/Autopilot.h"
#include "game/scenes/GameData.h"
#include "game/scenes/GameScene.h"
#include "game/screens/OptionsOverlay.h"
#include "game/screens/PromptOverlay.h"

namespace {

namespace Events = game::Events;

// Writes down the screens' events in order.
struct ScreenEvents : game::BaseComponent {
    std::vector<int> Seen;
    void SubscribeEvents() override {
        game::EventManager::Global()->Subscribe(
            this, std::vector<int>{Events::UI::ShowGameOver, Events::UI::DeclineReview,
                                   Events::UI::AcceptReview, Events::UI::ShowOptions,
                                   Events::Game::Retry});
    }
    void OnEvent(int eventName, const game::Payload&) override { Seen.push_back(eventName); }
    bool Has(int id) const { return std::find(Seen.begin(), Seen.end(), id) != Seen.end(); }
};

// A player with many runs behind them starts from the first milestone, which is new to them: at
// the end of that run the pilot is asked to rate the game, says not now, reads the results and
// presses Retry, and never opens the options on the way.
TEST(ScreensSetup, ThePilotAnswersTheReviewQuestionAndRetriesWithoutOpeningTheOptions) {
    engine::Random::Seed(4);
    engine::InputState::Reset();
    engine::InputState::SetScreen(1280, 720, 96);
    game::CachedPrefs::SetStore(nullptr);
    game::LocalDataHelper::SetPlayCount(50);
    game::LocalDataHelper::SetCheckpoint(0);
    game::LocalDataHelper::SetFurthestMilestoneIndex(-1);
    ASSERT_TRUE(game::CachedPrefs::Flush());
    game::GameData data = game::LoadGameData(SWELLBOUND_DATA_DIR);
    auto renderer = engine::Renderer::CreateHeadless(1280, 720);
    engine::Scene scene;
    engine::FrameLoop loop(scene);
    loop.AddHooks(*renderer);
    game::BuildGameScene(scene, data);
    loop.AddHooks(game::AddAutopilot(scene, 9));
    ScreenEvents& events = scene.CreateObject("ScreenEvents").AddComponent<ScreenEvents>();
    ASSERT_NE(game::PromptOverlay::Instance, nullptr);
    ASSERT_NE(game::OptionsOverlay::Instance, nullptr);

    bool asked = false;
    // Bounded: ten minutes of play is far more than one run from the milestone lasts.
    for (int frame = 0; frame < 60 * 600 && !events.Has(Events::Game::Retry); ++frame) {
        loop.RunFrame(1.0f / 60.0f);
        asked = asked || game::PromptOverlay::Instance->IsShown();
        ASSERT_FALSE(game::OptionsOverlay::Instance->IsShown()) << "frame " << frame;
    }
    EXPECT_TRUE(asked) << "the review question was never asked";
    EXPECT_EQ(events.Seen, (std::vector<int>{Events::UI::DeclineReview, Events::UI::ShowGameOver,
                                             Events::Game::Retry}));
    EXPECT_TRUE(game::LocalDataHelper::OfferReview()) << "declining keeps the question";
}

}  // namespace
