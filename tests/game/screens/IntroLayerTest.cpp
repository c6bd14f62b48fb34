/*
 * Exercises the title screen as AddIntro wires it up: the title's wait and fade, the back key, and
 * the camera's reaction to the shape of the screen. The fixture creates a camera and an event log
 * before the intro, then tests fire events or resize the screen and step whole frames. Game time
 * drives the fade and the aspect checks, so the expected values follow from the durations set in
 * SetUp.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/InputState.h"
#include "engine/input/Platform.h"
#include "engine/time/Time.h"
#include "engine/ui/Text3D.h"
#include "game/camera/AspectRatioCameraController.h"
#include "game/framework/EventManager.h"
#include "game/scenes/GameData.h"
#include "game/scenes/IntroSetup.h"
#include "game/screens/IntroLayer.h"
#include "game/screens/OrientationTracker.h"
#include "tests/game/GameContextFixture.h"

namespace {

using engine::Vector3;
using game::IntroLayer;
namespace Events = game::Events;

constexpr float kFrame = 1.0f / 60.0f;

// Notes the game time of every aspect change the cameras are told of.
struct AspectLog : game::BaseComponent {
    static constexpr std::array<int, 1> EventTypes = {Events::UI::AspectRatio};
    std::vector<std::pair<double, float>> entries;
    void SubscribeEvents() override { game::EventManager::Global()->Subscribe(this, EventTypes); }
    // The payload is the ratio of width to height as a float, 1280 / 720 or about 1.78 at the
    // start.
    void OnEvent(int, const game::Payload& data) override {
        entries.push_back({engine::Time::GameTime(), data.Get<float>()});
    }
};

// Platform and screen state is process-wide, so it is reset before and after a test to keep a quit
// request or a resized screen from leaking.
class IntroLayerTest : public game::testing::GameContextFixture {
protected:
    void SetUp() override {
        GameContextFixture::SetUp();
        engine::Platform::ResetForTesting();
        engine::InputState::SetScreen(1280, 720, 96);
        data.RunScreens.Title.Position = {6, 17, -20};
        data.RunScreens.Intro.WaitDuration = 0.5f;
        data.RunScreens.Intro.FadeDuration = 1.0f;
        data.Camera.NarrowAspectOffset = {0, 1.5f, -8};
        camera = &scene.CreateObject("Main Camera");
        camera->SetTag("MainCamera");
        // Placed before AddIntro, which hangs the camera under an anchor; later positions are this
        // one plus the anchor's offset.
        camera->transform().SetPosition({6, 16, -46});
        // Added ahead of the intro so that the very first aspect event is caught.
        aspects = &scene.CreateObject("Log").AddComponent<AspectLog>();
        game::AddIntro(scene, data);
        title = scene.Find("Title")->GetComponent<engine::Text3D>();
        intro = scene.Find("Title")->GetComponent<IntroLayer>();
    }
    void TearDown() override {
        engine::Platform::ResetForTesting();
        engine::InputState::SetScreen(1280, 720, 96);
    }
    void Run(float seconds) {
        // The small margin keeps float rounding from adding a frame: 0.5 seconds is 30 frames, not
        // 31.
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) loop.RunFrame(kFrame);
    }

    game::GameData data;
    engine::GameObject* camera = nullptr;
    AspectLog* aspects = nullptr;
    engine::Text3D* title = nullptr;
    IntroLayer* intro = nullptr;
};

TEST_F(IntroLayerTest, TitleWaitsThenFadesAndHidesAfterTheRunStarts) {
    Run(1.0f);
    // A full second has passed without fading, so the wait is counted from the start of the run,
    // not from the scene's.
    EXPECT_EQ(title->color.a, 1.0f);
    game::EventManager::Global()->Fire(Events::Game::Start);
    // 0.45 s is inside the 0.5 s wait. The next 0.55 s reaches 1.0, halfway through the 1 s fade,
    // hence alpha 0.5; another 0.6 s reaches 1.6, past the end at 1.5.
    Run(0.45f);
    EXPECT_EQ(title->color.a, 1.0f) << "still waiting";
    Run(0.55f);
    EXPECT_NEAR(title->color.a, 0.5f, 0.05f);
    Run(0.6f);
    EXPECT_FALSE(title->gameObject().ActiveSelf());
    EXPECT_FALSE(intro->TitleShown());
}

TEST_F(IntroLayerTest, BackLeavesTheGameFromTheTitleButNotOnceARunHasStarted) {
    Run(0.5f);
    game::EventManager::Global()->Fire(Events::Keys::Back);
    EXPECT_TRUE(engine::Platform::QuitRequested());
    // Clears the first quit request, so the last check can only see a new one.
    engine::Platform::ResetForTesting();
    game::EventManager::Global()->Fire(Events::Game::Start);
    // Fired with no frame after Start, so the intro has to give up the back key while handling
    // Start itself.
    game::EventManager::Global()->Fire(Events::Keys::Back);
    EXPECT_FALSE(engine::Platform::QuitRequested()) << "a run is on: back is the pause's";
}

TEST_F(IntroLayerTest, ScreenShapeIsToldOnTheFirstFrameAndWithinATenthOfASecondOfAChange) {
    Run(0.5f);
    // One entry after 30 frames: an unchanged shape is not announced again.
    ASSERT_EQ(aspects->entries.size(), 1u);
    EXPECT_FLOAT_EQ(aspects->entries[0].second, 1280.0f / 720.0f);
    const double changed = engine::Time::GameTime();
    engine::InputState::SetScreen(720, 1280, 96);
    Run(0.3f);
    ASSERT_EQ(aspects->entries.size(), 2u);
    EXPECT_FLOAT_EQ(aspects->entries[1].second, 720.0f / 1280.0f);
    EXPECT_LE(aspects->entries[1].first - changed, 0.1 + 1e-6);
}

TEST_F(IntroLayerTest, NarrowScreenMovesTheCameraAnchorAndTheTitleKeepsItsPlace) {
    engine::GameObject* anchor = scene.Find("CameraAnchor");
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(camera->transform().Parent(), &anchor->transform());
    EXPECT_EQ(game::AspectRatioCameraController::Instance,
              anchor->GetComponent<game::AspectRatioCameraController>());
    const Vector3 titleAt = title->transform().Position();
    EXPECT_NEAR((titleAt - Vector3{6, 17, -20}).Magnitude(), 0.0f, 1e-4f);

    engine::InputState::SetScreen(1024, 768, 96);
    Run(0.1f);
    // 1024 by 768 is about 1.33 and counts as narrow, so the anchor takes the whole offset. The
    // camera goes from (6, 16, -46) to (6, 17.5, -54).
    EXPECT_NEAR((anchor->transform().LocalPosition() - Vector3{0, 1.5f, -8}).Magnitude(), 0.0f,
                1e-4f);
    EXPECT_NEAR((camera->transform().Position() - Vector3{6, 17.5f, -54}).Magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR((title->transform().Position() - titleAt).Magnitude(), 0.0f, 1e-4f);
}

}  // namespace
