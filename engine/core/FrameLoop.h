// Runs one frame of a scene in the fixed order: input, clocks, fixed steps, first frames, updates,
// render.
#pragma once

#include <array>
#include <cstddef>

#include "engine/core/FrameHooks.h"

namespace engine {

class Scene;

class FrameLoop {
public:
    static constexpr std::size_t kMaxHooks = 16;

    explicit FrameLoop(Scene& scene) : _scene(&scene) {}

    void AddHooks(FrameHooks& hooks);
    void RemoveHooks(FrameHooks& hooks);
    // Advances everything by one frame of the given real duration.
    void RunFrame(float unscaledDeltaTime);
    // Runs frames of 1/fps seconds until `seconds` of unscaled time have passed.
    void RunFor(float seconds, int fps = 60);

    Scene& scene() const { return *_scene; }
    // The scene the next frame runs (the current frame, if one is running, ends on the old one).
    void SetScene(Scene& scene) { _scene = &scene; }

private:
    Scene* _scene;
    std::array<FrameHooks*, kMaxHooks> _hooks{};
    std::size_t _hookCount = 0;
};

}  // namespace engine
