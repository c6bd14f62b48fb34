// The catalogue of event ids, listed once: group, name and id on each line. The leading digits
// of an id name its group (11xxx game flow, 12xxx world, ...).
#pragma once

// Defines the catalogue as a macro list and turns it into compile-time constants. Whatever macro
// is passed as X is applied to each entry with group, name and id, so the constants here and the
// name table in Events.cpp come from the same entries and cannot drift apart. A new event needs
// one new line: its id must be unused, which a static_assert in Events.cpp checks, and its group
// and name must be valid identifiers, because both become parts of a C++ name.
#define SWELLBOUND_EVENTS(X)            \
    X(Game, Localize, 11001)            \
    X(Game, Start, 11002)               \
    X(Game, Retry, 11003)               \
    X(Game, Spawned, 11004)             \
    X(Game, Defeat, 11005)              \
    X(Game, GameOver, 11006)            \
    X(Game, Cleanup, 11007)             \
    X(Game, SpeedChange, 11008)         \
    X(World, StartMilestone, 12001)     \
    X(World, EndMilestone, 12002)       \
    X(World, ApproachMilestone, 12003)  \
    X(World, SpawnMilestone, 12004)     \
    X(Collidable, Collided, 20001)      \
    X(Collidable, CloseCall, 20002)     \
    X(Collidable, Avoided, 20003)       \
    X(Collidable, Collected, 20004)     \
    X(UI, AspectRatio, 30001)           \
    X(UI, Interact, 30002)              \
    X(UI, CommandChange, 30003)         \
    X(UI, ShowOptions, 30004)           \
    X(UI, HideOptions, 30005)           \
    X(UI, ShowGameOver, 30006)          \
    X(UI, AcceptReview, 30007)          \
    X(UI, DeclineReview, 30008)         \
    X(Gestures, TouchStart, 50001)      \
    X(Gestures, TouchEnd, 50002)        \
    X(Gestures, TouchMove, 50003)       \
    X(Gestures, Swipe, 50004)           \
    X(Gestures, Tap, 50005)             \
    X(Gestures, SecondaryTap, 50006)    \
    X(Gestures, TapHold, 50007)         \
    X(Gestures, Zoom, 50008)            \
    X(Keys, Up, 51001)                  \
    X(Keys, Down, 51002)                \
    X(Keys, Left, 51003)                \
    X(Keys, Right, 51004)               \
    X(Keys, Menu, 51005)                \
    X(Keys, Pause, 51006)               \
    X(Keys, Submit, 51007)              \
    X(Keys, SaveScreenshot, 51008)      \
    X(Keys, Resolution, 51009)          \
    X(Keys, Level, 51010)               \
    X(Keys, Theme, 51011)               \
    X(Keys, Back, 51012)                \
    X(Ads, Show, 60001)                 \
    X(Ads, Finished, 60002)             \
    X(Ads, IncentivisedFinished, 60003) \
    X(Social, Authenticated, 62001)     \
    X(Character, Action, 63001)         \
    X(Character, QuestAction, 63002)    \
    X(Character, QuestComplete, 63003)  \
    X(Character, MasterGlide, 63004)    \
    X(Character, MasterDive, 63005)

namespace game::Events {

// X(Game, Retry, 11003) gives Events::Game::Retry equal to 11003. Every entry reopens its group's
// namespace, which C++ allows, so entries of one group need not be adjacent; a name repeated
// within a group is a redefinition and does not compile.
#define SWELLBOUND_EVENT_CONSTANT(group, name, id) \
    namespace group {                              \
    inline constexpr int name = id;                \
    }
// Expanded inside game::Events, so the groups become namespaces nested there.
SWELLBOUND_EVENTS(SWELLBOUND_EVENT_CONSTANT)
#undef SWELLBOUND_EVENT_CONSTANT

// "Game.Start" for 11002; nullptr for an id outside the catalogue.
const char* Name(int id);

}  // namespace game::Events
