// The life, contact, acceleration and velocity-mode states of a floating body.
#pragma once

namespace game::Enums {

enum class CharacterState : int {
    Dead = 0,
    Alive = 1,
    Vulnerable = 2,
    Crashed = 3,
    Drowned = 4,
    Sweeped = 5,
};

enum class FloatableState : int { Freefall = 0, Underwater = 1, Rise = 2, Fall = 3 };

enum class AccelerationState : int { Steady = 0, Accelerate = 1, Decelerate = 2 };

enum class VelocityMode : int { Free = 0, PlayerRelative = 1, WorldRelative = 2 };

const char* Name(CharacterState v);
const char* Name(FloatableState v);
const char* Name(AccelerationState v);
const char* Name(VelocityMode v);

}  // namespace game::Enums
