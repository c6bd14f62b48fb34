/*
 * Drives one scene frame by frame and lets a short list of borrowed hooks join in at set points.
 * Time decides how many fixed steps a frame holds. Hooks run in the order they were added.
 */
#include "engine/core/FrameLoop.h"

#include <stdexcept>

#include "engine/core/Scene.h"
#include "engine/time/Time.h"

namespace engine {

void FrameLoop::AddHooks(FrameHooks& hooks) {
    if (_hookCount == kMaxHooks) throw std::length_error("too many frame hooks");
    _hooks[_hookCount++] = &hooks;
}

// Shifts the later hooks down so that their calling order stays; hooks not in the list are
// ignored.
void FrameLoop::RemoveHooks(FrameHooks& hooks) {
    for (std::size_t i = 0; i < _hookCount; ++i)
        if (_hooks[i] == &hooks) {
            for (std::size_t j = i + 1; j < _hookCount; ++j) _hooks[j - 1] = _hooks[j];
            --_hookCount;
            return;
        }
}

void FrameLoop::RunFrame(float unscaledDeltaTime) {
    Scene& s = *_scene;
    for (std::size_t i = 0; i < _hookCount; ++i) _hooks[i]->PollPlatform();

    Time::BeginFrame(unscaledDeltaTime);

    while (Time::BeginFixedStep()) {
        s.RunFixedStep();
        // Read once, so that the systems and PhysicsStep get the same length.
        float step = Time::FixedDeltaTime();
        s.RunSystemsFixedStep(step);
        for (std::size_t i = 0; i < _hookCount; ++i) _hooks[i]->PhysicsStep(step);
        s.Routines().RunFixedStep();
        Time::EndFixedStep();
    }

    s.RunFirstFrameHooks();
    s.RunUpdate();
    s.Routines().RunUpdate(Time::GameTime(), Time::FrameCount());
    s.RunLateUpdate();

    for (std::size_t i = 0; i < _hookCount; ++i) _hooks[i]->Render();
    s.Routines().RunEndOfFrame();
    for (std::size_t i = 0; i < _hookCount; ++i) _hooks[i]->EndFrame();
    s.CollectDestroyed();
}

// Rounds to the nearest whole frame: 0.11 s at 24 fps is 2.64, plus 0.5 is 3.14, so 3 frames run.
void FrameLoop::RunFor(float seconds, int fps) {
    const float dt = 1.0f / static_cast<float>(fps);
    const int frames = static_cast<int>(seconds * static_cast<float>(fps) + 0.5f);
    for (int i = 0; i < frames; ++i) RunFrame(dt);
}

}  // namespace engine
