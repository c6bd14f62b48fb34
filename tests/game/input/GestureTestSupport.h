// Drives the input state and the clocks frame by frame, as the platform and the frame loop would.
#pragma once

#include <gtest/gtest.h>

#include "engine/input/InputState.h"
#include "engine/input/Platform.h"
#include "engine/time/Time.h"
#include "game/input/UIHelper.h"

namespace gesturetest {

class GestureFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 0.05f;
    static constexpr int kHeight = 1000;

    void SetUp() override {
        engine::Time::Reset();
        engine::InputState::Reset();
        engine::Platform::ResetForTesting();
        SetDpi(72.0f);
    }
    void TearDown() override {
        engine::InputState::Reset();
        engine::Platform::ResetForTesting();
        game::UIHelper::ResetSwipeDistance();
        engine::Time::Reset();
    }
    void SetDpi(float dpi) {
        engine::InputState::SetScreen(2000, kHeight, dpi);
        game::UIHelper::ResetSwipeDistance();
    }
    // One frame: this frame's platform events, then the clocks advance.
    template <typename Feed>
    void Frame(Feed feed, float dt = kDt) {
        engine::InputState::BeginFrame();
        feed();
        engine::Time::BeginFrame(dt);
    }
    void Frame(float dt = kDt) {
        Frame([] {}, dt);
    }

    // Feeding in screen coordinates (origin bottom-left) for readable tests.
    static void Touch(long long finger, int phase, float x, float y) {
        engine::InputState::OnTouch(finger, phase, x, static_cast<float>(kHeight) - y);
    }
    static void Mouse(int button, bool down, float x, float y) {
        engine::InputState::OnMouseButton(button, down, x, static_cast<float>(kHeight) - y);
    }
    static void MouseMove(float x, float y) {
        engine::InputState::OnMouseMove(x, static_cast<float>(kHeight) - y);
    }
};

}  // namespace gesturetest
