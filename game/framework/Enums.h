// Enumerations shared across the game's subsystems; their values are part of stored data and
// traces. Each is listed once, name and value on a line, and both the enum and its Name come
// from that list.
#pragma once

#include "engine/core/EnumTable.h"

// Holds each enumeration as a macro list that applies its parameter X to every name and value
// pair. A list produces nothing until SWELLBOUND_ENUM, at the end, receives it with the type name,
// so it has to be defined before that line. The numbers are explicit, so inserting or moving an
// entry leaves the others unchanged, whereas renumbering one changes what already stored numbers
// mean.
#define SWELLBOUND_COLLIDABLE_TYPE(X) \
    X(Bomb, 0)                        \
    X(Collectable, 1)                 \
    X(Whale, 2)                       \
    X(Shark, 3)                       \
    X(Iceberg, 4)                     \
    X(Pentapus, 5)                    \
    X(Stingray, 6)                    \
    X(Eagle, 7)

// Collectable kinds are numbered apart from CollidableType: 1 is Fish here and Collectable there.
#define SWELLBOUND_COLLECTABLE_TYPE(X) \
    X(Bird, 0)                         \
    X(Fish, 1)

// None takes 0, so a value-initialised reason reads as None and not as a cause. The other numbers
// do not line up with CollidableType: Whale is 1 here and 2 there, so a conversion between the two
// has to go name by name, not by cast.
#define SWELLBOUND_DEFEAT_REASON(X) \
    X(None, 0)                      \
    X(Whale, 1)                     \
    X(Bomb, 2)                      \
    X(Shark, 3)                     \
    X(Drown, 4)                     \
    X(Pentapus, 5)                  \
    X(Iceberg, 6)                   \
    X(Stingray, 7)                  \
    X(Eagle, 8)

#define SWELLBOUND_ACTION_TYPE(X) \
    X(GlideStart, 0)              \
    X(GlideEnd, 1)                \
    X(DiveStart, 2)               \
    X(DiveEnd, 3)                 \
    X(Jump, 4)                    \
    X(JumpEnd, 5)                 \
    X(SailWave, 6)                \
    X(Sink, 7)                    \
    X(CollectBird, 8)             \
    X(CollectFish, 9)

#define SWELLBOUND_WAVE_TYPE(X) \
    X(Start, 0)                 \
    X(Swell, 1)                 \
    X(Tsunami, 2)               \
    X(Rolling, 3)               \
    X(Launcher, 4)              \
    X(Mega, 5)                  \
    X(Tutorial, 6)              \
    X(TutorialLaunch, 7)

#define SWELLBOUND_GAME_STATE(X) \
    X(Loading, 0)                \
    X(Spawning, 1)               \
    X(Playing, 2)                \
    X(GameOver, 3)

// Exited takes 0 and is what value initialisation gives. Exiting, at 4, is a separate state, so a
// test for one does not match the other.
#define SWELLBOUND_ATTACK_STATE(X) \
    X(Exited, 0)                   \
    X(Entering, 1)                 \
    X(Entered, 2)                  \
    X(Attacking, 3)                \
    X(Exiting, 4)

#define SWELLBOUND_INTERVAL_TYPE(X) \
    X(Time, 0)                      \
    X(Space, 1)

// Dead takes 0, so a state left at zero is Dead, not Alive. Crashed, Drowned and Sweeped have
// their own numbers, and a comparison with Dead alone does not match them.
#define SWELLBOUND_CHARACTER_STATE(X) \
    X(Dead, 0)                        \
    X(Alive, 1)                       \
    X(Vulnerable, 2)                  \
    X(Crashed, 3)                     \
    X(Drowned, 4)                     \
    X(Sweeped, 5)

// Freefall and Fall are distinct values, 0 and 3; zero means Freefall.
#define SWELLBOUND_FLOATABLE_STATE(X) \
    X(Freefall, 0)                    \
    X(Underwater, 1)                  \
    X(Rise, 2)                        \
    X(Fall, 3)

#define SWELLBOUND_ACCELERATION_STATE(X) \
    X(Steady, 0)                         \
    X(Accelerate, 1)                     \
    X(Decelerate, 2)

// How a floating body moves along the course.
#define SWELLBOUND_VELOCITY_MODE(X) \
    X(Free, 0)                      \
    X(PlayerRelative, 1)            \
    X(WorldRelative, 2)

// The two Chinese variants are 61 and 62: the value is stored as the saved language.
#define SWELLBOUND_LANGUAGES(X) \
    X(English, 0)               \
    X(German, 1)                \
    X(Spanish, 2)               \
    X(French, 3)                \
    X(Italian, 4)               \
    X(Portuguese, 5)            \
    X(TraditionalChinese, 61)   \
    X(SimplifiedChinese, 62)    \
    X(Korean, 7)                \
    X(Japanese, 8)              \
    X(Russian, 9)

namespace game::Enums {

// The second argument is the bare list name. Without parentheses after it the preprocessor does
// not expand it, so SWELLBOUND_ENUM receives the list itself.
SWELLBOUND_ENUM(CollidableType, SWELLBOUND_COLLIDABLE_TYPE)
SWELLBOUND_ENUM(CollectableType, SWELLBOUND_COLLECTABLE_TYPE)
SWELLBOUND_ENUM(DefeatReason, SWELLBOUND_DEFEAT_REASON)
SWELLBOUND_ENUM(ActionType, SWELLBOUND_ACTION_TYPE)
SWELLBOUND_ENUM(WaveType, SWELLBOUND_WAVE_TYPE)
SWELLBOUND_ENUM(GameState, SWELLBOUND_GAME_STATE)
SWELLBOUND_ENUM(AttackState, SWELLBOUND_ATTACK_STATE)
SWELLBOUND_ENUM(Languages, SWELLBOUND_LANGUAGES)
SWELLBOUND_ENUM(CharacterState, SWELLBOUND_CHARACTER_STATE)
SWELLBOUND_ENUM(FloatableState, SWELLBOUND_FLOATABLE_STATE)
SWELLBOUND_ENUM(AccelerationState, SWELLBOUND_ACCELERATION_STATE)
SWELLBOUND_ENUM(VelocityMode, SWELLBOUND_VELOCITY_MODE)
SWELLBOUND_ENUM(IntervalType, SWELLBOUND_INTERVAL_TYPE)

}  // namespace game::Enums
