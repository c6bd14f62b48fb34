/*
 * Keeps the clocks in one static state, which BeginFrame advances and the getters read. After
 * BeginFrame the loop calls BeginFixedStep until it returns false, with EndFixedStep after each
 * true. Between those two calls DeltaTime and GameTime answer for the step instead of the frame.
 */
#include "engine/time/Time.h"

#include <algorithm>

namespace engine {

Time::State Time::_s{};

float Time::DeltaTime() {
    return static_cast<float>(_s.inFixedStep ? _s.fixedDelta : _s.delta);
}
float Time::UnscaledDeltaTime() {
    return static_cast<float>(_s.unscaledDelta);
}
double Time::GameTime() {
    return _s.inFixedStep ? _s.fixedTime : _s.gameTime;
}
double Time::UnscaledTime() {
    return _s.unscaledTime;
}
double Time::RealTimeSinceStartup() {
    return _s.unscaledTime;
}
float Time::FixedDeltaTime() {
    return static_cast<float>(_s.fixedDelta);
}
void Time::SetFixedDeltaTime(float seconds) {
    _s.fixedDelta = std::max(0.0f, seconds);
}
float Time::TimeScale() {
    return static_cast<float>(_s.timeScale);
}
void Time::SetTimeScale(float scale) {
    _s.timeScale = std::max(0.0f, scale);
}
float Time::MaximumDeltaTime() {
    return static_cast<float>(_s.maxDelta);
}
void Time::SetMaximumDeltaTime(float seconds) {
    _s.maxDelta = std::max(0.001f, seconds);
}
std::uint64_t Time::FrameCount() {
    return _s.frames;
}
std::uint64_t Time::FixedStepCount() {
    return _s.fixedSteps;
}
bool Time::InFixedStep() {
    return _s.inFixedStep;
}

void Time::BeginFrame(float unscaledDelta) {
    _s.unscaledDelta = std::max(0.0f, unscaledDelta);
    _s.unscaledTime += _s.unscaledDelta;
    // The cap comes before the scale: a 0.5 s frame with a cap of 0.25 and a scale of 2 adds 0.5 s
    // of game time.
    _s.delta = std::min(_s.unscaledDelta, _s.maxDelta) * _s.timeScale;
    _s.gameTime += _s.delta;
    ++_s.frames;
}

bool Time::BeginFixedStep() {
    // No fixed step while the game is paused, or with a step length of zero.
    if (_s.timeScale <= 0.0 || _s.fixedDelta <= 0.0) {
        // Keeps the fixed clock level with game time, so no backlog of steps is run when stepping
        // resumes.
        _s.fixedTime = _s.gameTime;
        return false;
    }
    // The small tolerance lets a step run when rounding leaves the sum just short. With steps of
    // 0.02 and game time at 0.05, two steps run and 0.01 waits for a later frame.
    if (_s.fixedTime + _s.fixedDelta > _s.gameTime + 1e-7) return false;
    _s.fixedTime += _s.fixedDelta;
    ++_s.fixedSteps;
    _s.inFixedStep = true;
    return true;
}

void Time::EndFixedStep() {
    _s.inFixedStep = false;
}

void Time::Reset() {
    _s = State{};
}

}  // namespace engine
