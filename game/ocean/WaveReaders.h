// What the ocean and the wave spawner read from the rest of the game: world, raft, milestones,
// tutorial, screen.
#pragma once

#include "game/framework/Enums.h"

namespace game {

// The four difficulty maxima of the level that shape the waves.
struct WaveFactors {
    float WaveSpacingFactor = 1.0f;
    float WaveWidthFactor = 1.0f;
    float WaveHeightFactor = 1.0f;
    float WaveProfileFactor = 1.0f;
};

class IWaveReaders {
public:
    virtual ~IWaveReaders() = default;

    // World (run state, velocity, distance, difficulty).
    virtual Enums::GameState GameState() const = 0;
    virtual float CharacterVelocity() const = 0;
    virtual float Distance() const = 0;
    virtual float GetDifficultyFactor(float maxFactor, float minDistance) const = 0;
    virtual WaveFactors LevelWaveFactors() const = 0;

    // The raft's life state.
    virtual bool RaftAlive() const = 0;
    virtual bool RaftDrowned() const = 0;

    // A milestone is being sailed through.
    virtual bool MilestoneInProgress() const = 0;

    // Tutorial flags (stored) and the overlay's lesson state.
    virtual bool WaveTutorialComplete() const = 0;
    virtual bool DiveTutorialComplete() const = 0;
    virtual bool TapWaveDone() const = 0;
    virtual float TutorialJumpVelocity() const = 0;

    // 0 on a 16:9 or wider screen, 1 on a 4:3 or narrower one.
    virtual float AspectRatioFactor() const = 0;
};

// The aspect factor of a screen of that size.
float AspectRatioFactor(int width, int height);

}  // namespace game
