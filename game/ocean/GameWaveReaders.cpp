/*
 * Answers the ocean's questions about the world by passing them to the WorldManager instance, or
 * to Pending when there is none. The instance is looked up again on each call, so the answers
 * follow the manager as it appears or goes. The tutorial flags and the screen shape do not depend
 * on it.
 */
#include "game/ocean/GameWaveReaders.h"

#include "engine/input/InputState.h"
#include "game/framework/LocalDataHelper.h"
#include "game/world/WorldManager.h"

namespace game {

Enums::GameState GameWaveReaders::GameState() const {
    return WorldManager::Instance ? WorldManager::Instance->GameState : Pending.GameState();
}

float GameWaveReaders::CharacterVelocity() const {
    return WorldManager::Instance ? WorldManager::Instance->CharacterVelocity()
                                  : Pending.CharacterVelocity();
}

float GameWaveReaders::Distance() const {
    return WorldManager::Instance ? WorldManager::Instance->Distance() : Pending.Distance();
}

float GameWaveReaders::GetDifficultyFactor(float maxFactor, float minDistance) const {
    return WorldManager::Instance
               ? WorldManager::Instance->GetDifficultyFactor(maxFactor, minDistance)
               : Pending.GetDifficultyFactor(maxFactor, minDistance);
}

WaveFactors GameWaveReaders::LevelWaveFactors() const {
    if (!WorldManager::Instance) return Pending.LevelWaveFactors();
    const LevelConfig& level = WorldManager::Instance->LevelConfig;
    // The values fill WaveFactors by position, so they must stay in the order of its fields.
    return {level.WaveSpacingFactor, level.WaveWidthFactor, level.WaveHeightFactor,
            level.WaveProfileFactor};
}

bool GameWaveReaders::WaveTutorialComplete() const {
    return LocalDataHelper::WaveTutorialComplete();
}

bool GameWaveReaders::DiveTutorialComplete() const {
    return LocalDataHelper::DiveTutorialComplete();
}

float GameWaveReaders::AspectRatioFactor() const {
    // The game:: is needed: inside the class the plain name finds this member, which takes no
    // arguments.
    return game::AspectRatioFactor(engine::Screen::Width(), engine::Screen::Height());
}

}  // namespace game
