/*
 * Checks how TouchManager turns handler results into gesture events, and how KeyManager routes the
 * back key. Each Run feeds input, advances the clocks and updates the scene; the manager then
 * fires events on the global bus, and a log component writes them down as short words that the
 * tests compare as whole sequences. Much of it concerns presses that begin or end over interface
 * elements tagged as blocking, where some events are held back and the manager's TouchStart record
 * may outlive its press. Mouse input is used throughout, since the fixture's default platform is a
 * desktop.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/AllocCounter.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIFactory.h"
#include "game/framework/Constants.h"
#include "game/framework/EventManager.h"
#include "game/framework/Events.h"
#include "game/input/KeyManager.h"
#include "game/input/MouseGestureHandler.h"
#include "game/input/TouchGestureHandler.h"
#include "game/input/TouchManager.h"
#include "tests/game/GameContextFixture.h"
#include "tests/game/input/GestureTestSupport.h"

namespace {

namespace Gestures = game::Events::Gestures;
using game::TouchManager;

// Writes down every gesture event in the order it arrives.
struct GestureLog : game::BaseComponent {
    static constexpr std::array<int, 6> EventTypes = {Gestures::TouchStart, Gestures::TouchEnd,
                                                      Gestures::TouchMove,  Gestures::Tap,
                                                      Gestures::TapHold,    Gestures::Zoom};
    std::vector<std::string> entries;
    // When false, events are only counted. The stored strings would allocate and spoil the
    // allocation test.
    bool record = true;
    int count = 0;
    void SubscribeEvents() override { game::EventManager::Global()->Subscribe(this, EventTypes); }
    void OnEvent(int id, const game::Payload& data) override {
        ++count;
        if (!record) return;
        switch (id) {
            case Gestures::TouchStart:
                entries.push_back("start");
                break;
            case Gestures::TouchEnd:
                entries.push_back("end");
                break;
            case Gestures::TouchMove:
                entries.push_back("move");
                break;
            case Gestures::Tap:
                entries.push_back("tap");
                break;
            case Gestures::TapHold:
                entries.push_back("hold");
                break;
            case Gestures::Zoom:
                entries.push_back("zoom");
                break;
        }
        EXPECT_FALSE(data.IsNull()) << id;
    }
};

using Log = std::vector<std::string>;

// Screen 2000 x 1000 at 72 dpi; a blocking panel covers x 300..700, y 300..700, a plain label x
// 1300..1700.
class TouchManagerTest : public gesturetest::GestureFixture {
protected:
    void SetUp() override {
        GestureFixture::SetUp();
        // The context is started first, because the components added below subscribe through the
        // global event manager.
        bus = game::testing::StartContext(scene).Bus();
        scene.CreateObject("EventSystem").AddComponent<engine::UIEventSystem>();
        engine::Canvas& canvas =
            engine::UIFactory::CreateCanvas(scene, "Overlay", {2000, 1000}, 0.5f, 0);
        // Positions count from the canvas centre, which is (1000, 500) on screen: -500 puts the
        // panel's centre at x 500, and its width of 400 spans 300 to 700. Of the two images only
        // this one carries the blocking tag.
        engine::UIFactory::CreateImage(canvas.gameObject(), "Panel", engine::ImageShape::Rectangle,
                                       {-500, 0}, {400, 400})
            .gameObject()
            .SetTag(game::Constants::Tags::UIBlock);
        engine::UIFactory::CreateImage(canvas.gameObject(), "Label", engine::ImageShape::Rectangle,
                                       {500, 0}, {400, 400});
        log = &scene.CreateObject("Log").AddComponent<GestureLog>();
        manager = &scene.CreateObject("Touch").AddComponent<TouchManager>();
        keys = &scene.CreateObject("Keys").AddComponent<game::KeyManager>();
    }
    // Runs one whole frame. Input and clocks come first so that the updates see this frame's
    // state, and the first-frame hooks run before the update so that components created since the
    // last frame are started in time.
    template <typename Feed>
    void Run(Feed feed, float dt = kDt) {
        Frame(feed, dt);
        scene.RunFirstFrameHooks();
        scene.RunUpdate();
    }
    void Run(float dt = kDt) {
        Run([] {}, dt);
    }
    void RunFor(float seconds) {
        // The small margin keeps rounding in the summed steps from adding a frame: 0.5 s is
        // exactly ten frames.
        for (float t = 0; t < seconds - 1e-4f; t += kDt) Run();
    }

    static constexpr float kOpenX = 1000, kBlockX = 500, kLabelX = 1500, kY = 500;

    engine::Scene scene;
    game::EventManager* bus = nullptr;
    GestureLog* log = nullptr;
    TouchManager* manager = nullptr;
    game::KeyManager* keys = nullptr;
};

TEST_F(TouchManagerTest, DesktopPicksTheMouseAndPhonesTheTouchScreen) {
    Run();
    EXPECT_EQ(TouchManager::Current, manager);
    EXPECT_NE(dynamic_cast<game::MouseGestureHandler*>(manager->Handler()), nullptr);

    // The platform has to be switched before the second manager is created. After its first frame
    // the new manager is also the Current one, although the first still exists in the scene.
    engine::Platform::SetCurrentForTesting(engine::PlatformKind::Android);
    auto& phone = scene.CreateObject("PhoneTouch").AddComponent<TouchManager>();
    Run();
    EXPECT_EQ(TouchManager::Current, &phone);
    EXPECT_NE(dynamic_cast<game::TouchGestureHandler*>(phone.Handler()), nullptr);
}

TEST_F(TouchManagerTest, TapInTheOpenFiresStartTapAndEnd) {
    Run([] { Mouse(0, true, kOpenX, kY); });
    EXPECT_TRUE(manager->IsTouching());
    ASSERT_NE(manager->TouchStart, nullptr);
    EXPECT_EQ(manager->TouchStart->Position, engine::Vector2(kOpenX, kY));
    Run([] { Mouse(0, false, kOpenX + 3, kY); });
    // Within the release frame the tap is fired before the end, and the accepted end clears
    // TouchStart.
    EXPECT_EQ(log->entries, (Log{"start", "tap", "end"}));
    EXPECT_EQ(manager->TouchStart, nullptr);
    EXPECT_FALSE(manager->IsTouching());
}

TEST_F(TouchManagerTest, PressesOnBlockingInterfaceFireOnlyMovesAndZooms) {
    Run([] { Mouse(0, true, kBlockX, kY); });
    Run([] { MouseMove(kBlockX + 30, kY); });
    Run([] { engine::InputState::OnWheel(1.0f); });
    RunFor(0.5f);  // long enough to be a hold
    Run([] { Mouse(0, false, kBlockX + 30, kY); });
    // Start, tap, hold and end need a press that was accepted, which the panel prevents; moves and
    // zooms are passed on wherever the pointer is.
    EXPECT_EQ(log->entries, (Log{"move", "zoom"}));
    EXPECT_EQ(manager->TouchStart, nullptr);

    // An element without the tag does not block.
    log->entries.clear();
    Run([] { Mouse(0, true, kLabelX, kY); });
    Run([] { Mouse(0, false, kLabelX, kY); });
    EXPECT_EQ(log->entries, (Log{"start", "tap", "end"}));
}

TEST_F(TouchManagerTest, PressEndingOverBlockingInterfaceKeepsItsStartAndHoldsNoMore) {
    Run([] { Mouse(0, true, kOpenX, kY); });
    Run([] { MouseMove(kBlockX, kY); });
    // A release over the panel fires no end, so TouchStart is not cleared. The idle second
    // afterwards shows that the leftover record does not turn into a hold.
    Run([] { Mouse(0, false, kBlockX, kY); });
    EXPECT_EQ(log->entries, (Log{"start", "move"}));
    EXPECT_NE(manager->TouchStart, nullptr);
    RunFor(1.0f);
    EXPECT_EQ(log->entries, (Log{"start", "move"}));
}

TEST_F(TouchManagerTest, PressStartingOverBlockingInterfaceFiresNoEndOrHoldWhereverItEnds) {
    // An earlier press ended over the panel and left its start record behind.
    Run([] { Mouse(0, true, kOpenX, kY); });
    Run([] { Mouse(0, false, kBlockX, kY); });
    log->entries.clear();

    // The leftover record must not make this press look accepted, or the release in the open would
    // fire an end for a press that had no start.
    Run([] { Mouse(0, true, kBlockX, kY); });
    RunFor(0.5f);  // held still over the panel: no hold for a press that was not accepted
    Run([] { MouseMove(kOpenX, kY); });
    Run([] { Mouse(0, false, kOpenX, kY); });
    EXPECT_EQ(log->entries, (Log{"move"}));
}

TEST_F(TouchManagerTest, HoldingFiresOneHoldPerPress) {
    Run([] { Mouse(0, true, kOpenX, kY); });
    RunFor(1.0f);
    Run([] { Mouse(0, false, kOpenX, kY); });
    // Twenty held frames give a single hold event, and a press this long ends without a tap.
    EXPECT_EQ(log->entries, (Log{"start", "hold", "end"}));

    // A press after one that ended over the panel still gets its hold.
    log->entries.clear();
    Run([] { Mouse(0, true, kOpenX, kY); });
    RunFor(0.5f);
    Run([] { MouseMove(kBlockX, kY); });
    Run([] { Mouse(0, false, kBlockX, kY); });
    // The previous release fired no end, so the limit of one hold per press has to be lifted by
    // the new start and cannot rely on an end.
    Run([] { Mouse(0, true, kOpenX, kY); });
    RunFor(0.5f);
    EXPECT_EQ(log->entries, (Log{"start", "hold", "move", "start", "hold"}));
}

TEST_F(TouchManagerTest, BlockTestIsAskedOncePerFrame) {
    Run();
    // Outside the manager's own update the cache still holds this frame's answer, whatever is
    // asked.
    EXPECT_FALSE(manager->IsUIUnblocked({kBlockX, kY, 0}));
    // An open position still gets the panel's answer, because the first question of a frame
    // decides for the rest of it. In the next frame the order is reversed, and the panel position
    // gets the open one's true.
    EXPECT_FALSE(manager->IsUIUnblocked({kOpenX, kY, 0}));
    Run();  // the next frame asks again
    EXPECT_TRUE(manager->IsUIUnblocked({kOpenX, kY, 0}));
    EXPECT_TRUE(manager->IsUIUnblocked({kBlockX, kY, 0}));
}

TEST_F(TouchManagerTest, TouchMoveDeltaSumsTheMovesOfThePress) {
    Run([] { Mouse(0, true, kOpenX, kY); });
    Run([] { MouseMove(kOpenX + 10, kY + 5); });
    Run([] { MouseMove(kOpenX + 30, kY - 5); });
    // The frame deltas are (10, 5) and (20, -10), which add up to (30, -5).
    EXPECT_EQ(manager->TouchMoveDelta, engine::Vector2(30, -5));
    Run([] { Mouse(0, true, kOpenX, kY); });  // still held: no new start
    Run([] { Mouse(0, false, kOpenX, kY); });
    // A real new press, unlike the repeated button-down above, sets the sum back to zero.
    Run([] { Mouse(0, true, kOpenX, kY); });
    EXPECT_EQ(manager->TouchMoveDelta, engine::Vector2());
}

// Counts the back presses the screens are told of.
struct BackLog : game::BaseComponent {
    static constexpr std::array<int, 1> EventTypes = {game::Events::Keys::Back};
    int count = 0;
    void SubscribeEvents() override { game::EventManager::Global()->Subscribe(this, EventTypes); }
    void OnEvent(int, const game::Payload&) override { ++count; }
};

TEST_F(TouchManagerTest, BackKeySendsTheAppAwayOnAndroidAndGoesToTheScreensOnADesktop) {
    BackLog& back = scene.CreateObject("Back").AddComponent<BackLog>();
    Run([] { engine::InputState::OnKey("escape", true); });
    EXPECT_EQ(back.count, 0);  // on release, not on press
    Run([] { engine::InputState::OnKey("escape", false); });
    // One more idle frame runs before the check, so a release that was reported twice would show
    // as a count of two.
    Run();
    EXPECT_EQ(back.count, 1);
    EXPECT_EQ(engine::Platform::MoveTaskToBackRequests(), 0);

    // The same KeyManager serves both halves of the test, so it has to look up the platform while
    // running and must not remember the one it was created on.
    engine::Platform::SetCurrentForTesting(engine::PlatformKind::Android);
    Run([] { engine::InputState::OnKey("escape", true); });
    EXPECT_EQ(engine::Platform::MoveTaskToBackRequests(), 0);
    Run([] { engine::InputState::OnKey("escape", false); });
    Run();
    EXPECT_EQ(engine::Platform::MoveTaskToBackRequests(), 1);
    EXPECT_EQ(back.count, 1);
    EXPECT_TRUE(log->entries.empty());
}

TEST_F(TouchManagerTest, DispatchDoesNotAllocateOnceWarm) {
    log->record = false;
    // Plays a press, a move, a wheel notch, eight still frames and a release. Depending on x the
    // press is accepted or blocked, so the three positions together cover both outcomes.
    auto press = [&](float x) {
        Run([x] { Mouse(0, true, x, kY); });
        Run([x] { MouseMove(x + 20, kY + 10); });
        Run([] { engine::InputState::OnWheel(1.0f); });
        for (int i = 0; i < 8; ++i) Run();
        Run([x] { Mouse(0, false, x + 20, kY + 10); });
    };
    // A first round at each position lets one-time allocations happen before the counter is read.
    for (float x : {kOpenX, kBlockX, kLabelX}) press(x);
    const long long before = AllocCounter::Count();
    const int events = log->count;
    for (int i = 0; i < 20; ++i)
        for (float x : {kOpenX, kBlockX, kLabelX}) press(x);
    EXPECT_EQ(AllocCounter::Count(), before);
    // Without this check the test would also pass if no events were dispatched at all.
    EXPECT_GT(log->count, events);
}

}  // namespace
