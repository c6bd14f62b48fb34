// The built-in player (demo mode, tuning and soak runs): it watches the raft and the sea and plays
// through the same input path as a person, with synthesised touches, and starts the next run
// after a game over as the game-over screen will. The same seed plays the same game.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/FrameHooks.h"

namespace engine {
class Scene;
}

namespace game {

class Raft;
class WaveManager;

class Autopilot : public engine::Component, public engine::FrameHooks {
public:
    // Seconds.
    static constexpr float RetryPause = 2.0f;
    static constexpr float MinTapInterval = 0.22f;
    static constexpr float MaxTapInterval = 0.4f;
    // A hold that has not turned into a glide by then is let go.
    static constexpr float MaxLaunchHold = 0.9f;
    static constexpr float MaxGlideTime = 4.0f;
    // Depth (below the surface) from which the raft taps its way up out of a dive.
    static constexpr float DiveDepth = 2.0f;
    // The nose may point this many degrees below the slope before a tap lifts it.
    static constexpr float NoseSlack = 6.0f;
    // Height above the surface below which a glide lands on a wave's back.
    static constexpr float LandingHeight = 1.2f;
    // A surface rising faster than this ahead is a wave's face, not its back.
    static constexpr float RisingSlope = 0.1f;
    // The raft's height over the calm sea from which a crest is worth launching off.
    static constexpr float MinLaunchHeight = 3.5f;
    static constexpr float MaxLaunchHeight = 5.0f;
    // How far before a wave's launch stretch the pilot starts holding, and the least wave worth it.
    static constexpr float LaunchLead = 5.0f;
    static constexpr float MinLaunchWaveHeight = 2.0f;

    const Raft* Character = nullptr;
    std::uint64_t Seed = 1;

    void OnCreate() override;
    // Before the frame's components run: the touch the pilot decided on from the last frame.
    void PollPlatform() override;

private:
    float NextRandom(float min, float max);
    void Press(float x, float y);
    void Release();
    void Decide(float now);
    bool OnLaunchStretch(WaveManager& waves) const;
    void StartTap(float now);

    std::uint64_t _state = 0;
    bool _touching = false;
    float _pressX = 0.0f;
    float _pressY = 0.0f;
    bool _tapping = false;
    float _holdStart = 0.0f;
    bool _glided = false;
    float _glideStart = 0.0f;
    float _nextTap = 0.0f;
    float _gameOverAt = -1.0f;
    // Jittered per run from the seed: how high a crest must be to launch from it.
    float _launchHeight = 0.0f;
};

// Puts the pilot on its own object, flying the scene's raft; hand it to the frame loop as hooks.
Autopilot& AddAutopilot(engine::Scene& scene, std::uint64_t seed);

}  // namespace game
