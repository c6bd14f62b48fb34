/*
 * Gives the enumerators of the four state enums their text, one overload of Name per enum, chosen
 * by the argument's type. The results are string literals, so callers may keep the pointers and
 * must not free them.
 */
#include "game/player/FloatableStates.h"

namespace game::Enums {

const char* Name(CharacterState v) {
    switch (v) {
        case CharacterState::Dead:
            return "Dead";
        case CharacterState::Alive:
            return "Alive";
        case CharacterState::Vulnerable:
            return "Vulnerable";
        case CharacterState::Crashed:
            return "Crashed";
        case CharacterState::Drowned:
            return "Drowned";
        case CharacterState::Sweeped:
            return "Sweeped";
    }
    // Reached only by a number cast to the enum that matches no enumerator, such as 6 here; a new
    // enumerator needs its own case.
    return "Unknown";
}

const char* Name(FloatableState v) {
    switch (v) {
        case FloatableState::Freefall:
            return "Freefall";
        case FloatableState::Underwater:
            return "Underwater";
        case FloatableState::Rise:
            return "Rise";
        case FloatableState::Fall:
            return "Fall";
    }
    return "Unknown";
}

const char* Name(AccelerationState v) {
    switch (v) {
        case AccelerationState::Steady:
            return "Steady";
        case AccelerationState::Accelerate:
            return "Accelerate";
        case AccelerationState::Decelerate:
            return "Decelerate";
    }
    return "Unknown";
}

// The same spellings are listed separately in ReadVelocity, so a renamed mode must be changed in
// both places.
const char* Name(VelocityMode v) {
    switch (v) {
        case VelocityMode::Free:
            return "Free";
        case VelocityMode::PlayerRelative:
            return "PlayerRelative";
        case VelocityMode::WorldRelative:
            return "WorldRelative";
    }
    return "Unknown";
}

}  // namespace game::Enums
