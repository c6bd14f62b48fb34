// Readers with plain settable fields: a stand-in world for tools, examples and tests before the
// real one is wired.
#pragma once

#include "game/framework/DifficultyFactor.h"
#include "game/ocean/WaveReaders.h"

namespace game {

// Answers the questions the sea and its waves ask about the run from public fields, which the
// owner may change between frames. Each getter returns its field as it stands, except
// GetDifficultyFactor, which works from the distance sailed. The defaults describe a run in play
// with the raft alive and at rest.
class StandInWaveReaders : public IWaveReaders {
public:
    Enums::GameState State = Enums::GameState::Playing;
    float Velocity = 0.0f;
    // Not advanced by Velocity; a caller that wants difficulty to grow must raise it itself.
    float DistanceSailed = 0.0f;
    // Distance at which every difficulty factor reaches its maximum.
    float MaxDifficultyDistance = 1000.0f;
    WaveFactors Factors{};
    bool Alive = true;
    // Independent of Alive: setting one leaves the other as it was.
    bool Drowned = false;
    bool Milestone = false;
    bool WaveTutorialDone = true;
    bool DiveTutorialDone = true;
    bool TapWaveLessonDone = false;
    float JumpVelocity = 0.0f;
    float Aspect = 0.0f;

    Enums::GameState GameState() const override { return State; }
    float CharacterVelocity() const override { return Velocity; }
    float Distance() const override { return DistanceSailed; }
    float GetDifficultyFactor(float maxFactor, float minDistance) const override {
        // The maximum factor comes first in the reader's call but last here.
        return DifficultyFactor(DistanceSailed, minDistance, MaxDifficultyDistance, maxFactor);
    }
    WaveFactors LevelWaveFactors() const override { return Factors; }
    bool RaftAlive() const override { return Alive; }
    bool RaftDrowned() const override { return Drowned; }
    bool MilestoneInProgress() const override { return Milestone; }
    bool WaveTutorialComplete() const override { return WaveTutorialDone; }
    bool DiveTutorialComplete() const override { return DiveTutorialDone; }
    bool TapWaveDone() const override { return TapWaveLessonDone; }
    float TutorialJumpVelocity() const override { return JumpVelocity; }
    float AspectRatioFactor() const override { return Aspect; }
};

}  // namespace game
