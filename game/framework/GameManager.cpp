/*
 * Defines the singleton pointer, null until a GameManager's OnCreate sets it.
 */
#include "game/framework/GameManager.h"

namespace game {

GameManager* GameManager::Instance = nullptr;

}  // namespace game
