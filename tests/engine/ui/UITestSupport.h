// Test helpers for the interface: a painter that records what it is asked to draw, and a screen
// fixture.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/input/InputState.h"
#include "engine/time/Time.h"
#include "engine/ui/UIBitmap.h"
#include "engine/ui/UIPainter.h"

namespace uitest {

struct DrawCall {
    bool bitmap = false;
    const engine::UIBitmap* source = nullptr;
    engine::Rect screen;
    engine::Rect uv;
    engine::Color color;
    float radius = 0;
};

class RecordingPainter : public engine::UIPainter {
public:
    void DrawSolid(const engine::Rect& screen, const engine::Color& color, float radius) override {
        calls.push_back({false, nullptr, screen, {}, color, radius});
    }
    void DrawBitmap(const engine::UIBitmap& b, const engine::Rect& screen, const engine::Rect& uv,
                    const engine::Color& tint) override {
        calls.push_back({true, &b, screen, uv, tint, 0});
    }
    std::vector<DrawCall> calls;
};

// A live scene on a 1280 x 720 screen.
class UIFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::InputState::Reset();
        engine::InputState::SetScreen(1280, 720, 96);
    }
    void TearDown() override { engine::InputState::Reset(); }
    engine::Scene scene;
};

}  // namespace uitest
