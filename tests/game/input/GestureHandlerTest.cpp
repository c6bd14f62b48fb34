/*
 * Checks the touch and mouse gesture handlers and the gesture records they return. A test feeds
 * platform events through the fixture, which then advances the clock, and afterwards polls the
 * handler for that frame's start, end, move, tap, hold or zoom; a null pointer means there is no
 * such gesture in that frame. A handler follows a press from frame to frame, so the frames of a
 * test build on each other and cannot be reordered. Both handlers read the same static input
 * state, which the fixture resets around each test.
 */
#include <gtest/gtest.h>

#include "game/input/MouseGestureHandler.h"
#include "game/input/TouchGestureHandler.h"
#include "game/input/UIHelper.h"
#include "tests/game/input/GestureTestSupport.h"

namespace {

using engine::Vector2;
using game::MouseGestureHandler;
using game::SwipeGestureData;
using game::TouchGestureHandler;
using game::UIHelper;
using game::ZoomGestureData;

class TouchGestures : public gesturetest::GestureFixture {
protected:
    TouchGestureHandler handler;
};

TEST_F(TouchGestures, SwipeDistanceFollowsTheDensityWithAFloor) {
    // The distance is 0.15 of an inch in pixels, but at least 15: 460 x 0.15 = 69, while 72 gives
    // 10.8 and is raised to 15. A density of 0 also ends at the floor.
    const float cases[][2] = {{460.0f, 69.0f}, {72.0f, 15.0f}, {0.0f, 15.0f}, {200.0f, 30.0f}};
    for (const auto& [dpi, pixels] : cases) {
        SetDpi(dpi);
        EXPECT_FLOAT_EQ(UIHelper::SwipeDistance(), pixels) << dpi << " dpi";
    }
    // Kept once computed.
    SetDpi(460.0f);
    EXPECT_FLOAT_EQ(UIHelper::SwipeDistance(), 69.0f);
    // Goes straight to SetScreen because SetDpi would also clear the stored distance; the 69 has
    // to survive the change to 72 dpi.
    engine::InputState::SetScreen(2000, kHeight, 72.0f);
    EXPECT_FLOAT_EQ(UIHelper::SwipeDistance(), 69.0f);
}

TEST_F(TouchGestures, ShortPressIsATapOnlyWithinTheTapTime) {
    // Released after `frames` frames of 0.05 s, having moved 10 pixels (threshold 15 at 72 dpi).
    struct Case {
        int frames;
        bool tap;
    };
    for (const Case c : {Case{4, true}, Case{6, false}}) {
        // Resets the clocks and the input by hand so that both cases start from the same state.
        // The handler stays the same object, so the second press must not be affected by the
        // first.
        SetUp();
        Frame([] { Touch(0, 0, 100, 100); });
        ASSERT_NE(handler.GetTouchStart(), nullptr);
        // The release frame is one of the counted frames, so only frames - 1 idle ones run here: 4
        // gives 0.2 s, a tap, and 6 gives 0.3 s, too long.
        for (int i = 1; i < c.frames; ++i) Frame();
        Frame([] { Touch(0, 2, 110, 100); });
        EXPECT_NE(handler.GetTouchEnd(), nullptr);
        game::TouchData* tap = handler.GetTap();
        EXPECT_EQ(tap != nullptr, c.tap) << "released after " << c.frames * kDt << " s";
        if (tap) {
            EXPECT_EQ(tap->Position, Vector2(110, 100));
        }
    }
}

TEST_F(TouchGestures, PressThatTravelsTooFarIsNeitherTapNorHold) {
    Frame([] { Touch(0, 0, 100, 100); });
    handler.GetTouchStart();
    // The release comes after 0.05 s, well within the tap time, so the distance alone refuses the
    // tap: travel has to stay below the threshold, not reach it.
    Frame([] { Touch(0, 2, 100, 115); });  // exactly the threshold
    EXPECT_EQ(handler.GetTap(), nullptr);
}

TEST_F(TouchGestures, StillTouchHoldsEveryFrameAfterTheHoldTimeUntilItMoves) {
    Frame([] { Touch(0, 0, 100, 100); });
    game::TouchData* start = handler.GetTouchStart();
    ASSERT_NE(start, nullptr);
    int held = 0;
    for (int i = 1; i <= 5; ++i) {  // up to 0.25 s: not yet
        Frame();
        held += handler.GetTapHold() != nullptr;
    }
    EXPECT_EQ(held, 0);
    // The touch has moved 5 of the allowed 15 pixels. The handler returns the start record itself,
    // so the pointers compare equal.
    Frame([] { Touch(0, 1, 105, 100); }, 0.06f);  // 0.31 s; a small move stays a hold
    EXPECT_EQ(handler.GetTapHold(), start);
    Frame();
    EXPECT_EQ(handler.GetTapHold(), start);
    Frame([] { Touch(0, 1, 100, 130); });  // beyond the threshold
    EXPECT_EQ(handler.GetTapHold(), nullptr);
    // Resting again does not revive the hold once the press has travelled too far, here 30 pixels
    // from its start.
    Frame();
    EXPECT_EQ(handler.GetTapHold(), nullptr);
}

TEST_F(TouchGestures, MoveIsTheFrameMovementOfTheFirstFinger) {
    Frame([] { Touch(0, 0, 100, 100); });
    EXPECT_EQ(handler.GetTouchMove(), nullptr);  // began, not moved
    Frame([] { Touch(0, 1, 120, 90); });
    SwipeGestureData* move = handler.GetTouchMove();
    ASSERT_NE(move, nullptr);
    EXPECT_NEAR(move->SwipeDelta.x, 20.0f, 1e-4f);
    EXPECT_NEAR(move->SwipeDelta.y, -10.0f, 1e-4f);
    EXPECT_NEAR(move->Duration, kDt, 1e-6f);
    Frame();  // stationary
    EXPECT_EQ(handler.GetTouchMove(), nullptr);
    // A report interval twice the frame is scaled down to this frame's share.
    Frame();
    // The last report came three frames ago, so the 20 pixels from 120 to 140 cover 0.15 s. One
    // frame of 0.05 s gets a third of them, about 6.67.
    Frame([] { Touch(0, 1, 140, 90); });
    move = handler.GetTouchMove();
    ASSERT_NE(move, nullptr);
    EXPECT_NEAR(move->SwipeDelta.x, 20.0f * kDt / (3 * kDt), 1e-3f);
}

TEST_F(TouchGestures, SecondFingerEndsTheFirstGestureAndStopsMoves) {
    Frame([] { Touch(0, 0, 100, 100); });
    handler.GetTouchStart();
    Frame([] { Touch(0, 1, 110, 100); });
    EXPECT_NE(handler.GetTouchMove(), nullptr);
    EXPECT_EQ(handler.GetTouchEnd(), nullptr);
    // The arrival of the second finger ends the gesture at the first finger's current position,
    // although that finger is still down. The end is reported once: later movement of the first
    // finger brings neither a move nor another end.
    Frame([] {
        Touch(0, 1, 120, 100);
        Touch(1, 0, 300, 100);
    });
    game::TouchData* end = handler.GetTouchEnd();
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->Position, Vector2(120, 100));
    EXPECT_EQ(handler.GetTouchMove(), nullptr);
    Frame([] { Touch(0, 1, 130, 100); });
    EXPECT_EQ(handler.GetTouchMove(), nullptr);
    EXPECT_EQ(handler.GetTouchEnd(), nullptr);
}

TEST_F(TouchGestures, FingersMovingApartZoomInByThreeTimesTheirGrowth) {
    Frame([] {
        Touch(0, 0, 100, 100);
        Touch(1, 0, 200, 100);
    });
    EXPECT_EQ(handler.GetZoom(), nullptr);  // nothing moved yet
    // The gap grows from 100 to 120 pixels, and 20 x 3 = 60. In the next step only the second
    // finger moves, the gap shrinks from 120 to 110, and the result is -30.
    Frame([] {
        Touch(0, 1, 90, 100);
        Touch(1, 1, 210, 100);
    });
    ZoomGestureData* zoom = handler.GetZoom();
    ASSERT_NE(zoom, nullptr);
    EXPECT_NEAR(zoom->ZoomDelta, 60.0f, 1e-3f);
    Frame([] { Touch(1, 1, 200, 100); });  // one finger moves back in
    zoom = handler.GetZoom();
    ASSERT_NE(zoom, nullptr);
    EXPECT_NEAR(zoom->ZoomDelta, -30.0f, 1e-3f);
    Frame();
    EXPECT_EQ(handler.GetZoom(), nullptr);
}

TEST_F(TouchGestures, PositionAndPresenceFollowFingerZero) {
    EXPECT_FALSE(handler.IsTouching());
    EXPECT_EQ(handler.GetTouchPosition(), engine::Vector3());
    Frame([] {
        Touch(0, 0, 50, 50);
        Touch(1, 0, 90, 90);
    });
    Frame([] { Touch(0, 2, 50, 50); });
    Frame();  // the second finger alone is not the first touch
    EXPECT_FALSE(handler.IsTouching());
    EXPECT_EQ(handler.GetTouchPosition(), engine::Vector3());
    EXPECT_EQ(handler.GetTouchMove(), nullptr);
    // The platform id here is 7, so being the first touch does not depend on having id zero.
    Frame([] { Touch(7, 0, 70, 80); });  // a new finger becomes the first touch
    EXPECT_TRUE(handler.IsTouching());
    EXPECT_NE(handler.GetTouchStart(), nullptr);
    EXPECT_EQ(handler.GetTouchPosition(), engine::Vector3(70, 80, 0));
}

class MouseGestures : public gesturetest::GestureFixture {
protected:
    MouseGestureHandler handler;
};

TEST_F(MouseGestures, ClickIsStartTapAndEnd) {
    Frame([] { Mouse(0, true, 100, 100); });
    game::TouchData* start = handler.GetTouchStart();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->Position, Vector2(100, 100));
    // The clock advances after the events are fed, so the very first frame already reads 0.05 s.
    EXPECT_FLOAT_EQ(start->Time, kDt);  // real time since start-up
    EXPECT_TRUE(handler.IsTouching());
    Frame();
    EXPECT_EQ(handler.GetTouchStart(), nullptr);
    EXPECT_EQ(handler.GetTouchEnd(), nullptr);
    Frame([] { Mouse(0, false, 104, 100); });
    EXPECT_FALSE(handler.IsTouching());
    ASSERT_NE(handler.GetTouchEnd(), nullptr);
    game::TouchData* tap = handler.GetTap();
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(tap->Position, Vector2(104, 100));
}

TEST_F(MouseGestures, MouseHoldsAtTheTapTimeButATouchDoesNotYet) {
    TouchGestureHandler touch;
    Frame([] {
        Mouse(0, true, 100, 100);
        Touch(0, 0, 100, 100);
    });
    game::TouchData* start = handler.GetTouchStart();
    touch.GetTouchStart();
    for (int i = 0; i < 4; ++i) {  // to 0.2 s: neither
        Frame();
        EXPECT_EQ(handler.GetTapHold(), nullptr);
    }
    // Both handlers have watched the same press for 0.26 s, so only their own limits differ: the
    // mouse hold time has passed, the longer one for touches has not.
    Frame(0.06f);  // 0.26 s
    EXPECT_EQ(handler.GetTapHold(), start);
    EXPECT_EQ(touch.GetTapHold(), nullptr);
    // Released: no hold and no tap (too long).
    Frame([] { Mouse(0, false, 100, 100); });
    EXPECT_EQ(handler.GetTapHold(), nullptr);
    EXPECT_EQ(handler.GetTap(), nullptr);
}

TEST_F(MouseGestures, DragReportsDeltasInGameTimeAndSkipsStillFrames) {
    // Half speed tells game time from real time: a 0.05 s frame must be reported as 0.025 s.
    engine::Time::SetTimeScale(0.5f);
    Frame([] { Mouse(0, true, 100, 100); });
    handler.GetTouchStart();
    EXPECT_EQ(handler.GetTouchMove(), nullptr);  // no travel on the press frame
    Frame([] { MouseMove(110, 105); });
    SwipeGestureData* move = handler.GetTouchMove();
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->SwipeDelta, Vector2(10, 5));
    EXPECT_NEAR(move->Duration, kDt * 0.5f, 1e-6f);
    Frame();
    EXPECT_EQ(handler.GetTouchMove(), nullptr);
    Frame([] { MouseMove(110, 95); });
    move = handler.GetTouchMove();
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->SwipeDelta, Vector2(0, -10));
    // The still frame restarted the duration.
    EXPECT_NEAR(move->Duration, kDt * 0.5f, 1e-6f);
    Frame([] { Mouse(0, false, 110, 95); });
    EXPECT_EQ(handler.GetTouchMove(), nullptr);
}

TEST_F(MouseGestures, SecondaryDragAndWheelZoom) {
    Frame([] { Mouse(1, true, 100, 500); });
    EXPECT_EQ(handler.GetZoom(), nullptr);  // the press only remembers the pointer
    Frame([] { MouseMove(100, 480); });
    ZoomGestureData* zoom = handler.GetZoom();
    ASSERT_NE(zoom, nullptr);
    EXPECT_FLOAT_EQ(zoom->ZoomDelta, 40.0f);  // dragged down 20 pixels, x 2
    Frame();
    zoom = handler.GetZoom();
    ASSERT_NE(zoom, nullptr);  // held: reported every frame, zero when still
    EXPECT_FLOAT_EQ(zoom->ZoomDelta, 0.0f);
    Frame([] { Mouse(1, false, 100, 480); });
    EXPECT_EQ(handler.GetZoom(), nullptr);
    Frame([] { engine::InputState::OnWheel(-1.0f); });
    zoom = handler.GetZoom();
    ASSERT_NE(zoom, nullptr);
    EXPECT_FLOAT_EQ(zoom->ZoomDelta, -20.0f);  // one notch is 0.1 of the axis, x 200
}

TEST_F(MouseGestures, RecordsConvertToScreenAndInches) {
    // Normalized values divide by the screen size: 200 / 2000 and 100 / 1000 are both 0.1.
    // Velocity divides that by the duration, so 0.1 over 0.5 s gives 0.2.
    engine::InputState::SetScreen(2000, 1000, 0.0f);
    SwipeGestureData swipe;
    swipe.SwipeDelta = {200, 100};
    swipe.Duration = 0.5f;
    EXPECT_EQ(swipe.RealSwipeDelta(), Vector2(1.0f, 0.5f));  // no density: 200 per inch
    EXPECT_EQ(swipe.NormalizedSwipeDelta(), Vector2(0.1f, 0.1f));
    EXPECT_EQ(swipe.Velocity(), Vector2(0.2f, 0.2f));
    // A zero duration yields a zero velocity instead of a division by zero.
    swipe.Duration = 0.0f;
    EXPECT_EQ(swipe.Velocity(), Vector2());
    engine::InputState::SetScreen(2000, 1000, 400.0f);
    EXPECT_EQ(swipe.RealSwipeDelta(), Vector2(0.5f, 0.25f));
    ZoomGestureData zoom;
    zoom.ZoomDelta = 100.0f;
    EXPECT_FLOAT_EQ(zoom.RealZoomDelta(), 0.25f);
}

}  // namespace
