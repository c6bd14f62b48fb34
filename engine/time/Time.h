// The game's clocks: scaled frame time, the fixed physics step and unscaled real time.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    // Scaled time of this frame; inside a fixed step, the fixed step length.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    // Scaled seconds since start; inside a fixed step, the time of that step.
    static double GameTime();
    static double UnscaledTime();
    // Real seconds since start-up (headless: the sum of the fixed frame times).
    static double RealTimeSinceStartup();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float TimeScale();
    static void SetTimeScale(float scale);
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static std::uint64_t FrameCount();
    static std::uint64_t FixedStepCount();
    static bool InFixedStep();

    // Driven by the frame loop.
    static void BeginFrame(float unscaledDelta);
    // True while another whole fixed step fits in the time this frame added.
    static bool BeginFixedStep();
    static void EndFixedStep();

    static void Reset();

private:
    struct State {
        double unscaledDelta = 0.0;
        double delta = 0.0;
        double gameTime = 0.0;
        double unscaledTime = 0.0;
        double fixedTime = 0.0;
        double fixedDelta = 0.02;
        double timeScale = 1.0;
        double maxDelta = 1.0 / 3.0;
        std::uint64_t frames = 0;
        std::uint64_t fixedSteps = 0;
        bool inFixedStep = false;
    };
    static State _s;
};

}  // namespace engine
