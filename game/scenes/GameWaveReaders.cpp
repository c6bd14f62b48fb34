/*
 * Answers the ocean's questions about the run by asking the owner of each value at the moment of
 * the call, so nothing is cached here. World values come through WorldManager::Instance, raft and
 * milestone state through the two pointers the scene sets, and lesson state through the tutorial's
 * store and overlay. A source that can be absent is tested first and replaced by a neutral answer,
 * which lets the ocean ask before a run is set up.
 */
#include "game/scenes/GameWaveReaders.h"

#include "engine/input/InputState.h"
#include "game/framework/LocalDataHelper.h"
#include "game/framework/TutorialState.h"
#include "game/player/IMilestoneProgress.h"
#include "game/tutorial/TutorialOverlay.h"
#include "game/world/IRunCharacter.h"
#include "game/world/WorldManager.h"

namespace game {

Enums::GameState GameWaveReaders::GameState() const {
    return WorldManager::Instance ? WorldManager::Instance->GameState : Enums::GameState::Loading;
}

float GameWaveReaders::CharacterVelocity() const {
    return WorldManager::Instance ? WorldManager::Instance->CharacterVelocity() : 0.0f;
}

float GameWaveReaders::Distance() const {
    return WorldManager::Instance ? WorldManager::Instance->Distance() : 0.0f;
}

float GameWaveReaders::GetDifficultyFactor(float maxFactor, float minDistance) const {
    // Without a run the sea is at its easiest.
    return WorldManager::Instance
               ? WorldManager::Instance->GetDifficultyFactor(maxFactor, minDistance)
               : 1.0f;
}

// Without a world the empty braces give default factors. Otherwise the values are passed by
// position, so spacing, width, height and profile must stay in the order WaveFactors takes them.
WaveFactors GameWaveReaders::LevelWaveFactors() const {
    if (!WorldManager::Instance) return {};
    const LevelConfig& level = WorldManager::Instance->LevelConfig;
    return {level.WaveSpacingFactor, level.WaveWidthFactor, level.WaveHeightFactor,
            level.WaveProfileFactor};
}

bool GameWaveReaders::RaftAlive() const {
    return Character && Character->RunCharacterState() == Enums::CharacterState::Alive;
}

// Not the opposite of RaftAlive: without a raft both are false.
bool GameWaveReaders::RaftDrowned() const {
    return Character && Character->RunCharacterState() == Enums::CharacterState::Drowned;
}

bool GameWaveReaders::MilestoneInProgress() const {
    return Milestones && Milestones->IsMilestoneInProgress();
}

bool GameWaveReaders::WaveTutorialComplete() const {
    return TutorialState::WaveLessonsLearned();
}

bool GameWaveReaders::DiveTutorialComplete() const {
    return TutorialState::DiveLessonsLearned();
}

bool GameWaveReaders::TapWaveDone() const {
    return TutorialOverlay::Instance && TutorialOverlay::Instance->TapWaveDone;
}

float GameWaveReaders::TutorialJumpVelocity() const {
    return TutorialOverlay::Instance ? TutorialOverlay::Instance->JumpVelocity : 0.0f;
}

// The game:: prefix is needed, as the plain name would find this member, which takes no arguments.
float GameWaveReaders::AspectRatioFactor() const {
    return game::AspectRatioFactor(engine::Screen::Width(), engine::Screen::Height());
}

}  // namespace game
