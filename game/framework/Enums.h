// Enumerations shared across the game's subsystems; their values are part of stored data and
// traces.
#pragma once

namespace game::Enums {

enum class CollidableType : int {
    Bomb = 0,
    Collectable = 1,
    Whale = 2,
    Shark = 3,
    Iceberg = 4,
    Pentapus = 5,
    Stingray = 6,
    Eagle = 7,
};

enum class CollectableType : int { Bird = 0, Fish = 1 };

enum class DefeatReason : int {
    None = 0,
    Whale = 1,
    Bomb = 2,
    Shark = 3,
    Drown = 4,
    Pentapus = 5,
    Iceberg = 6,
    Stingray = 7,
    Eagle = 8,
};

enum class ActionType : int {
    GlideStart = 0,
    GlideEnd = 1,
    DiveStart = 2,
    DiveEnd = 3,
    Jump = 4,
    JumpEnd = 5,
    SailWave = 6,
    Sink = 7,
    CollectBird = 8,
    CollectFish = 9,
};

enum class WaveType : int {
    Start = 0,
    Swell = 1,
    Tsunami = 2,
    Rolling = 3,
    Launcher = 4,
    Mega = 5,
    Tutorial = 6,
    TutorialLaunch = 7,
};

enum class GameState : int { Loading = 0, Spawning = 1, Playing = 2, GameOver = 3 };

enum class AttackState : int { Exited = 0, Entering = 1, Entered = 2, Attacking = 3, Exiting = 4 };

// The two Chinese variants are 61 and 62: the value is stored as the saved language.
enum class Languages : int {
    English = 0,
    German = 1,
    Spanish = 2,
    French = 3,
    Italian = 4,
    Portuguese = 5,
    TraditionalChinese = 61,
    SimplifiedChinese = 62,
    Korean = 7,
    Japanese = 8,
    Russian = 9,
};

const char* Name(CollidableType v);
const char* Name(CollectableType v);
const char* Name(DefeatReason v);
const char* Name(ActionType v);
const char* Name(WaveType v);
const char* Name(GameState v);
const char* Name(AttackState v);
const char* Name(Languages v);

}  // namespace game::Enums
