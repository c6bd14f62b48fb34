// The ocean's readers in the game scene: the world from WorldManager, the tutorial flags from the
// store, the screen from the input state, and stand-in answers for the raft, milestones and
// tutorial overlay until those components are wired.
#pragma once

#include "engine/core/Component.h"
#include "game/ocean/StandInWaveReaders.h"
#include "game/ocean/WaveReaders.h"

namespace game {

// A component so that the scene owns what it wires into the ocean.
class GameWaveReaders : public engine::Component, public IWaveReaders {
public:
    // Answers for the readers whose components are not in the scene yet (and for the world when
    // WorldManager is missing).
    StandInWaveReaders Pending;

    Enums::GameState GameState() const override;
    float CharacterVelocity() const override;
    float Distance() const override;
    float GetDifficultyFactor(float maxFactor, float minDistance) const override;
    WaveFactors LevelWaveFactors() const override;
    bool RaftAlive() const override { return Pending.RaftAlive(); }
    bool RaftDrowned() const override { return Pending.RaftDrowned(); }
    bool MilestoneInProgress() const override { return Pending.MilestoneInProgress(); }
    bool WaveTutorialComplete() const override;
    bool DiveTutorialComplete() const override;
    bool TapWaveDone() const override { return Pending.TapWaveDone(); }
    float TutorialJumpVelocity() const override { return Pending.TutorialJumpVelocity(); }
    float AspectRatioFactor() const override;
};

}  // namespace game
