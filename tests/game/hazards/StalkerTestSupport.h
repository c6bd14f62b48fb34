// What the shark and eagle tests share: a scene on a fresh context with a 60 Hz clock, a run
// controller stand-in to start the routines on, and a source of warning markers.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/framework/KeyedPoolable.h"
#include "game/hazards/IWarningMarkers.h"
#include "tests/game/GameContextFixture.h"

namespace game::testing {

// Hands out markers made in the scene and remembers each one.
class MarkerSource : public IWarningMarkers {
public:
    explicit MarkerSource(engine::Scene& scene) : _scene(&scene) {}

    struct Attached {
        KeyedPoolable* Marker;
        engine::Transform* Target;
        float Offset;
    };
    std::vector<Attached> Attachments;

    KeyedPoolable* AttachWarning(engine::Transform& target, float offset) override {
        engine::GameObject& object = _scene->CreateObject("Warning");
        auto& marker = object.AddComponent<KeyedPoolable>();
        // Handed out of its pool, as the run controller's markers are.
        marker.SetPooled(true);
        marker.Activate();
        Attachments.push_back({&marker, &target, offset});
        return &marker;
    }

private:
    engine::Scene* _scene;
};

class StalkerFixture : public GameContextFixture {
protected:
    static constexpr float Frame = 1.0f / 60.0f;
    // Far more frames than any attack of these tests takes.
    static constexpr int MaxFrames = 60 * 30;

    void SetUp() override {
        GameContextFixture::SetUp();
        engine::Time::SetFixedDeltaTime(Frame);
        runner = &scene.CreateObject("WorldManager").AddComponent<BaseComponent>();
    }

    // Frames until `done` holds (checked after each frame); fails the test past the bound.
    int RunUntil(const std::function<bool()>& done, const std::function<void()>& eachFrame = {}) {
        for (int frame = 1; frame <= MaxFrames; ++frame) {
            loop.RunFrame(Frame);
            if (eachFrame) eachFrame();
            if (done()) return frame;
        }
        ADD_FAILURE() << "still running after " << MaxFrames << " frames";
        return MaxFrames;
    }

    BaseComponent* runner = nullptr;
    MarkerSource markers{scene};
};

}  // namespace game::testing
