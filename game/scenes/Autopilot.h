// The built-in player (demo mode, tuning and soak runs): it watches the raft, the sea and the
// hazards and plays through the same input path as a person, with synthesised touches, and starts
// the next run after a game over as the game-over screen will. The same seed plays the same game.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/FrameHooks.h"

namespace engine {
class Scene;
}

namespace game {

class Eagle;
class Raft;
class Shark;
class Whale;
class WaveManager;

class Autopilot : public engine::Component, public engine::FrameHooks {
public:
    // Seconds.
    static constexpr float RetryPause = 2.0f;
    static constexpr float MinTapInterval = 0.22f;
    static constexpr float MaxTapInterval = 0.4f;
    static constexpr float UrgentTapInterval = 0.17f;
    // A hold that has not turned into a glide by then is let go.
    static constexpr float MaxLaunchHold = 0.9f;
    static constexpr float MaxGlideTime = 4.0f;
    // Depth (below the surface) from which the raft taps its way up out of a dive.
    static constexpr float DiveDepth = 2.0f;
    // The nose may point this many degrees below the slope before a tap lifts it.
    static constexpr float NoseSlack = 6.0f;
    // Height above the surface below which a glide lands on a wave's back.
    static constexpr float LandingHeight = 1.2f;
    // Height above the surface from which a nose-down glide levels out for its landing.
    static constexpr float LevelHeight = 3.0f;
    // A fall this steep (degrees, units per second), within this height of the water (above the
    // raft's least glide clearance), would plunge deep: it is glided out of.
    static constexpr float PlungeAngle = -15.0f;
    static constexpr float PlungeVelocity = -6.0f;
    static constexpr float PlungeHeight = 6.0f;
    static constexpr float FloatClearance = 1.6f;
    // A surface rising faster than this ahead is a wave's face, not its back.
    static constexpr float RisingSlope = 0.1f;
    // The raft's height over the calm sea from which a crest is worth launching off.
    static constexpr float MinLaunchHeight = 3.5f;
    static constexpr float MaxLaunchHeight = 5.0f;
    // The lowest crest worth launching off to clear a hazard.
    static constexpr float HazardLaunchHeight = 2.4f;
    // Units ahead of the raft within which a hazard on the water is jumped; drawn per run.
    static constexpr float MinLookAhead = 9.0f;
    static constexpr float MaxLookAhead = 16.0f;
    // A hazard counts as passed this far behind the raft.
    static constexpr float PassedDistance = 3.0f;
    // Seconds between a creature starting its attack and the pilot reacting; drawn per run.
    static constexpr float MinReaction = 0.15f;
    static constexpr float MaxReaction = 0.5f;
    // Seconds a hold over a hazard is kept once its glide has touched a crest.
    static constexpr float MaxHazardHold = 3.0f;
    // A dive under a hazard stops here (world height), well above the depth that drowns.
    static constexpr float DeepestDive = -5.0f;
    // Below this speed a glide is flown nose down, which gains speed.
    static constexpr float SlowVelocity = 10.0f;
    // How far before a wave's launch stretch the pilot starts holding, and the least wave worth it.
    static constexpr float LaunchLead = 5.0f;
    static constexpr float MinLaunchWaveHeight = 2.0f;
    // Seconds a lesson's glide is held beyond the glide it asks for.
    static constexpr float LessonGlideMargin = 0.5f;

    const Raft* Character = nullptr;
    // Read for their attacks; either may be missing.
    const game::Shark* Shark = nullptr;
    const game::Eagle* Eagle = nullptr;
    const game::Whale* Whale = nullptr;
    std::uint64_t Seed = 1;

    void OnCreate() override;
    // Before the frame's components run: the touch the pilot decided on from the last frame.
    void PollPlatform() override;

private:
    // What the pilot sees ahead of the raft this frame.
    struct Sight {
        // Units from the raft to the nearest hazard of that kind not yet passed (large: none).
        float Bomb = 0.0f;
        float Iceberg = 0.0f;
        float Pentapus = 0.0f;
        // A stingray swimming in the raft's lane near it.
        bool Stingray = false;
        // The shark leaping, or about to, and the eagle waiting or swooping, once noticed.
        bool SharkLeap = false;
        bool EagleNear = false;
        // The whale lunging from behind, once noticed.
        bool WhaleLunge = false;
    };

    float NextRandom(float min, float max);
    void Press(float x, float y);
    void Move(float y);
    void Release();
    void Decide(float now);
    bool OnLaunchStretch(WaveManager& waves) const;
    void StartTap(float now);
    Sight Look(float now, float x);
    void StartRun();
    void ResolveKeys();

    std::uint64_t _state = 0;
    bool _touching = false;
    float _pressX = 0.0f;
    // Where the finger was when the current glide began; drags are measured from there.
    float _dragBase = 0.0f;
    float _fingerY = 0.0f;
    bool _tapping = false;
    float _holdStart = 0.0f;
    bool _glided = false;
    // Whether the raft glided at the last decision.
    bool _wasGliding = false;
    float _glideStart = 0.0f;
    float _nextTap = 0.0f;
    float _gameOverAt = -1.0f;
    // Whether a lesson's hold was under way at the last decision.
    bool _lessonHold = false;
    // Jittered per run from the seed: how high a crest must be to launch from it, how far ahead
    // hazards are looked for and how quickly an attack is noticed.
    float _launchHeight = 0.0f;
    float _lookAhead = 0.0f;
    float _reaction = 0.0f;
    // When the shark's leap and the eagle's visit were first seen (negative: not under way).
    float _sharkSeen = -1.0f;
    float _eagleSeen = -1.0f;
    float _whaleSeen = -1.0f;
    // Review questions answered and runs ended at the game-over screen.
    int _questionsAnswered = 0;
    int _runsEnded = 0;
    // Pool ids of the hazards on the water, found once.
    int _bombKey = -1;
    int _icebergKey = -1;
    int _pentapusKey = -1;
    int _mantarayKey = -1;
};

// Puts the pilot on its own object, flying the scene's raft; hand it to the frame loop as hooks.
Autopilot& AddAutopilot(engine::Scene& scene, std::uint64_t seed);

}  // namespace game
