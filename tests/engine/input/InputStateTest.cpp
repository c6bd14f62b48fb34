/*
 * Checks how raw platform events become the input a game queries during a frame: pointer, buttons,
 * keys, wheel, touches and screen size. Frame plays the part of the loop: it opens an input frame,
 * feeds events, then advances the clock, after which a test queries the result. Edges such as
 * "down" last until the next input frame opens, so many tests run an empty Frame to see them
 * vanish. InputState and Time are static and are reset before and after each test.
 */
#include <gtest/gtest.h>

#include "app/AllocCounter.h"
#include "engine/input/InputState.h"
#include "engine/time/Time.h"

namespace {

using engine::InputState;
using engine::TouchPhase;

class InputStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        InputState::Reset();
        // Expected y values follow from the height of 600: a window y of 50 becomes 600 - 50 =
        // 550.
        InputState::SetScreen(800, 600, 160.0f);
    }
    void TearDown() override {
        InputState::Reset();
        engine::Time::Reset();
    }
    // One frame as the loop runs it: input first, then the clocks.
    template <typename Feed>
    void Frame(Feed feed, float dt = 0.1f) {
        // Opening the frame drops old edges, so it comes before the feed. The clock moves after
        // it, so events are stamped with the time before dt is added.
        InputState::BeginFrame();
        feed();
        engine::Time::BeginFrame(dt);
    }
    // A call without arguments lands here because the template has no feed to deduce its type
    // from. The empty lambda below then selects the template, so this does not call itself.
    void Frame(float dt = 0.1f) {
        Frame([] {}, dt);
    }
};

TEST_F(InputStateTest, WindowPositionsBecomeScreenPositionsWithYUp) {
    Frame([] { InputState::OnMouseMove(100.0f, 50.0f); });
    EXPECT_EQ(InputState::MousePosition(), engine::Vector2(100.0f, 550.0f));
    // 600 is the bottom edge of the window and becomes y 0; touches are flipped just like the
    // mouse.
    Frame([] { InputState::OnTouch(0, 0, 10.0f, 600.0f); });
    EXPECT_EQ(InputState::GetTouch(0).position, engine::Vector2(10.0f, 0.0f));
}

TEST_F(InputStateTest, ButtonEdgesLastOneFrame) {
    Frame([] { InputState::OnMouseButton(0, true, 1, 1); });
    EXPECT_TRUE(InputState::GetMouseButtonDown(0));
    EXPECT_TRUE(InputState::GetMouseButton(0));
    EXPECT_FALSE(InputState::GetMouseButtonUp(0));
    Frame();
    EXPECT_FALSE(InputState::GetMouseButtonDown(0));
    EXPECT_TRUE(InputState::GetMouseButton(0));
    Frame([] { InputState::OnMouseButton(0, false, 1, 1); });
    EXPECT_TRUE(InputState::GetMouseButtonUp(0));
    EXPECT_FALSE(InputState::GetMouseButton(0));
    // A click within one frame shows both edges.
    Frame([] {
        InputState::OnMouseButton(1, true, 1, 1);
        InputState::OnMouseButton(1, false, 1, 1);
    });
    EXPECT_TRUE(InputState::GetMouseButtonDown(1));
    EXPECT_TRUE(InputState::GetMouseButtonUp(1));
    EXPECT_FALSE(InputState::GetMouseButton(1));
    // Out-of-range buttons are ignored, not a crash.
    Frame([] { InputState::OnMouseButton(7, true, 1, 1); });
    EXPECT_FALSE(InputState::GetMouseButton(7));
}

TEST_F(InputStateTest, KeysByNameIgnoreCaseAndRepeats) {
    Frame([] { InputState::OnKey("Escape", true); });
    EXPECT_TRUE(InputState::GetKeyDown("escape"));
    EXPECT_TRUE(InputState::GetKey("ESCAPE"));
    // A second down while held (key repeat) is no new press.
    Frame([] { InputState::OnKey("escape", true); });
    EXPECT_FALSE(InputState::GetKeyDown("escape"));
    EXPECT_TRUE(InputState::GetKey("escape"));
    Frame([] { InputState::OnKey("escape", false); });
    EXPECT_TRUE(InputState::GetKeyUp("escape"));
    EXPECT_FALSE(InputState::GetKey("escape"));
    Frame();
    EXPECT_FALSE(InputState::GetKeyUp("escape"));
    // An up for a key never pressed is no release.
    Frame([] { InputState::OnKey("s", false); });
    EXPECT_FALSE(InputState::GetKeyUp("s"));
}

TEST_F(InputStateTest, WheelIsPerFrame) {
    Frame([] {
        InputState::OnWheel(1.0f);
        InputState::OnWheel(2.0f);
    });
    // Both turns of the frame add up, and one unit counts as a tenth: (1 + 2) * 0.1 = 0.3.
    EXPECT_FLOAT_EQ(InputState::ScrollWheel(), 0.3f);
    Frame();
    EXPECT_EQ(InputState::ScrollWheel(), 0.0f);
}

TEST_F(InputStateTest, BeginFrameTwiceInOneFrameKeepsTheFirstCallersEvents) {
    InputState::BeginFrame();
    InputState::OnMouseButton(0, true, 5, 5);
    InputState::BeginFrame();  // a second platform layer in the same frame
    EXPECT_TRUE(InputState::GetMouseButtonDown(0));
    // The clock now stands in a new frame, and that is what lets the next InputState::BeginFrame
    // clear the edges.
    engine::Time::BeginFrame(0.1f);
    InputState::BeginFrame();
    EXPECT_FALSE(InputState::GetMouseButtonDown(0));
}

TEST_F(InputStateTest, TouchPhasesMovementAndReportTimes) {
    // The second argument is the kind of report: 0 begins a touch, 1 moves it, 2 ends it.
    Frame([] { InputState::OnTouch(3, 0, 100, 100); });  // reported at t = 0
    ASSERT_EQ(InputState::TouchCount(), 1);
    EXPECT_EQ(InputState::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(InputState::GetTouch(0).fingerId, 0);

    Frame();  // t = 0.1: no report
    EXPECT_EQ(InputState::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(InputState::GetTouch(0).deltaPosition, engine::Vector2());

    Frame([] {  // t = 0.2: two reports in one frame add up
        InputState::OnTouch(3, 1, 110, 100);
        InputState::OnTouch(3, 1, 120, 90);
    });
    const engine::Touch& t = InputState::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    // x goes from 100 to 120, which gives 20. The window y falls from 100 to 90, which is 10
    // upwards on the screen.
    EXPECT_EQ(t.deltaPosition, engine::Vector2(20.0f, 10.0f));
    // Time since the last report in an earlier frame, not since the last frame: the quiet frame
    // between makes it 0.2 instead of 0.1, and the second report of this frame does not bring it
    // down to 0.
    EXPECT_NEAR(t.deltaTime, 0.2f, 1e-5f);

    Frame([] { InputState::OnTouch(3, 2, 120, 90); });
    EXPECT_EQ(InputState::GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch stays for one frame so that the game can see it, and goes when the next frame
    // begins.
    Frame();
    EXPECT_EQ(InputState::TouchCount(), 0);
    EXPECT_EQ(InputState::FindTouch(0), nullptr);
}

TEST_F(InputStateTest, PlatformFingerIdsBecomeSmallIndices) {
    // These ids do not fit into 32 bits, so they have to be passed on as long long.
    const long long a = 0x51f0a0001LL, b = 0x51f0a0002LL, c = 0x51f0a0003LL;
    Frame([=] { InputState::OnTouch(a, 0, 10, 10); });
    Frame([=] { InputState::OnTouch(b, 0, 20, 20); });
    // FindTouch looks a finger up by its small id, whereas GetTouch takes a position in the list.
    ASSERT_NE(InputState::FindTouch(0), nullptr);
    ASSERT_NE(InputState::FindTouch(1), nullptr);
    EXPECT_EQ(InputState::FindTouch(1)->position.x, 20.0f);
    Frame([=] { InputState::OnTouch(a, 2, 10, 10); });
    // Finger a ended one frame earlier and is now gone, which frees id 0. b does not move up into
    // the gap, so a game that stored id 1 still follows the same finger.
    Frame([=] { InputState::OnTouch(b, 1, 25, 20); });  // the second finger keeps its id
    EXPECT_EQ(InputState::FindTouch(0), nullptr);
    EXPECT_EQ(InputState::FindTouch(1)->phase, TouchPhase::Moved);
    Frame([=] { InputState::OnTouch(c, 0, 30, 30); });  // a new finger takes the free id 0
    ASSERT_NE(InputState::FindTouch(0), nullptr);
    EXPECT_EQ(InputState::FindTouch(0)->position.x, 30.0f);
}

TEST_F(InputStateTest, TouchThatBeginsAndEndsInOneFrameShowsBothPhases) {
    Frame([] {
        InputState::OnTouch(0, 0, 10, 10);
        InputState::OnTouch(0, 2, 12, 10);
    });
    ASSERT_EQ(InputState::TouchCount(), 1);
    EXPECT_EQ(InputState::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    // The end report is held back for a frame, so the game sees Began and then Ended. It brings
    // its own position: x is 12, not the 10 of the beginning.
    EXPECT_EQ(InputState::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(InputState::GetTouch(0).position.x, 12.0f);
    Frame();
    EXPECT_EQ(InputState::TouchCount(), 0);
}

TEST_F(InputStateTest, SecondFingerEndingKeepsTheFirstInPlace) {
    Frame([] {
        InputState::OnTouch(0, 0, 10, 10);
        InputState::OnTouch(1, 0, 50, 50);
    });
    Frame([] { InputState::OnTouch(1, 2, 50, 50); });
    // The second finger was still listed as ended in the frame before; this empty frame removes
    // it.
    Frame();
    ASSERT_EQ(InputState::TouchCount(), 1);
    EXPECT_EQ(InputState::GetTouch(0).fingerId, 0);
    // Reports for fingers never seen are ignored.
    Frame([] { InputState::OnTouch(9, 1, 1, 1); });
    EXPECT_EQ(InputState::TouchCount(), 1);
}

TEST_F(InputStateTest, FirstFingerIsAlsoThePrimaryPointer) {
    Frame([] { InputState::OnTouch(77, 0, 100, 100); });
    EXPECT_TRUE(InputState::GetMouseButtonDown(0));
    EXPECT_EQ(InputState::MousePosition(), engine::Vector2(100, 500));
    Frame([] {
        InputState::OnTouch(88, 0, 300, 300);  // a second finger does not move the pointer
        InputState::OnTouch(77, 1, 120, 100);
    });
    EXPECT_TRUE(InputState::GetMouseButton(0));
    EXPECT_EQ(InputState::MousePosition(), engine::Vector2(120, 500));
    // The button follows the first finger alone: the end of 88 leaves it held, and the end of 77
    // releases it.
    Frame([] { InputState::OnTouch(88, 2, 300, 300); });
    EXPECT_TRUE(InputState::GetMouseButton(0));
    Frame([] { InputState::OnTouch(77, 2, 120, 100); });
    EXPECT_TRUE(InputState::GetMouseButtonUp(0));

    // With the switch off, a touch is still listed but no longer presses the button. The count is
    // 1 because 77, which ended a frame earlier, has been removed.
    InputState::SimulateMouseWithTouches = false;
    Frame([] { InputState::OnTouch(99, 0, 10, 10); });
    EXPECT_FALSE(InputState::GetMouseButton(0));
    EXPECT_EQ(InputState::TouchCount(), 1);
}

TEST_F(InputStateTest, ReleaseAllEndsEverythingHeld) {
    Frame([] {
        InputState::OnMouseButton(0, true, 1, 1);
        InputState::OnKey("s", true);
        InputState::OnTouch(0, 0, 1, 1);
    });
    Frame([] { InputState::ReleaseAll(); });
    EXPECT_FALSE(InputState::GetMouseButton(0));
    EXPECT_TRUE(InputState::GetMouseButtonUp(0));
    EXPECT_TRUE(InputState::GetKeyUp("s"));
    // The touch closes as Canceled and not as Ended, so a game can tell it from a lifted finger.
    // Button and key show ordinary release edges.
    EXPECT_EQ(InputState::GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(InputStateTest, SteadyStateFeedingAndQueriesDoNotAllocate) {
    // One round of mixed input. The touch lives for ten frames: it begins at i = 0, moves from 1
    // to 8 and ends at 9, while the key name changes with i % 3.
    auto frame = [&](int i) {
        Frame([i] {
            const float x = static_cast<float>(i % 50);
            InputState::OnMouseButton(0, i % 2 == 0, x, x);
            InputState::OnKey(i % 3 ? "left shift" : "s", i % 2 == 0);
            InputState::OnTouch(0, i % 10 == 0 ? 0 : (i % 10 == 9 ? 2 : 1), x, x);
            InputState::OnWheel(1.0f);
        });
        (void)InputState::GetKeyDown("s");
        (void)InputState::FindTouch(0);
    };
    // Twenty warm-up frames hold two whole touches and both key names, so storage that grows on
    // first use has done so before the count is taken.
    for (int i = 0; i < 20; ++i) frame(i);
    const long long before = AllocCounter::Count();
    for (int i = 0; i < 200; ++i) frame(i);
    EXPECT_EQ(AllocCounter::Count(), before);
}

}  // namespace

namespace {

// A plain function captures nothing, so the count lives outside the test. The test sets it back to
// 0, which keeps repeated runs in one process independent.
int g_requests = 0;
void CountRequest(int, int, bool) {
    ++g_requests;
}

TEST_F(InputStateTest, ResolutionRequestsGoToTheWindowOrResizeTheScreen) {
    g_requests = 0;
    engine::Screen::SetResolution(1024, 768, false);  // headless: the screen takes it
    EXPECT_EQ(engine::Screen::Width(), 1024);
    EXPECT_EQ(engine::Screen::Height(), 768);
    EXPECT_EQ(engine::Screen::Dpi(), 160.0f);
    // With no display size set, this gives the size of the screen. Once the display is known it
    // gives 2560, although the screen is still 1024 wide.
    EXPECT_EQ(engine::Screen::CurrentResolution().width, 1024);

    engine::Screen::SetDisplayResolution({2560, 1440, 60});
    engine::Screen::SetResolutionHandler(CountRequest);
    // With a handler in place the request is passed on and the screen is left alone; CountRequest
    // changes no size, so the width stays 1024.
    engine::Screen::SetResolution(800, 600, true);
    EXPECT_EQ(g_requests, 1);
    EXPECT_EQ(engine::Screen::Width(), 1024);  // until the window reports its new size
    EXPECT_EQ(engine::Screen::CurrentResolution().width, 2560);
    engine::Screen::SetResolution(0, 600, true);  // nonsense is ignored
    EXPECT_EQ(g_requests, 1);
}

}  // namespace
