// The ocean's readers in the game scene: the world from WorldManager, the raft's life from the
// raft, the milestone in progress from the milestones, the tutorial flags from the store and the
// screen from the input state.
#pragma once

#include "engine/core/Component.h"
#include "game/ocean/WaveReaders.h"

namespace game {

class IMilestoneProgress;
class IRunCharacter;

// A component so that the scene owns what it wires into the ocean.
class GameWaveReaders : public engine::Component, public IWaveReaders {
public:
    // Scene references; without a raft it is never alive, without milestones none is in progress.
    const IRunCharacter* Character = nullptr;
    const IMilestoneProgress* Milestones = nullptr;

    Enums::GameState GameState() const override;
    float CharacterVelocity() const override;
    float Distance() const override;
    float GetDifficultyFactor(float maxFactor, float minDistance) const override;
    WaveFactors LevelWaveFactors() const override;
    bool RaftAlive() const override;
    bool RaftDrowned() const override;
    bool MilestoneInProgress() const override;
    bool WaveTutorialComplete() const override;
    bool DiveTutorialComplete() const override;
    // The lessons' progress; without the tutorial the tap lesson is never done and no launch
    // speed is asked for.
    bool TapWaveDone() const override;
    float TutorialJumpVelocity() const override;
    float AspectRatioFactor() const override;
};

}  // namespace game
