/*
 * Turns enum values into readable text, with a separate overload for each enum handled here,
 * chosen by the argument's type. Each result is a string literal, so it stays valid for the whole
 * run and callers must not free it. A number that matches no enumerator gives "Unknown", never
 * null, so the text can be printed without a check. An enumerator added to one of these enums
 * needs its own branch here, or it reads as "Unknown".
 */
#include "game/framework/Enums.h"

namespace game::Enums {

const char* Name(CollidableType v) {
    switch (v) {
        case CollidableType::Bomb:
            return "Bomb";
        case CollidableType::Collectable:
            return "Collectable";
        case CollidableType::Whale:
            return "Whale";
        case CollidableType::Shark:
            return "Shark";
        case CollidableType::Iceberg:
            return "Iceberg";
        case CollidableType::Pentapus:
            return "Pentapus";
        case CollidableType::Stingray:
            return "Stingray";
        case CollidableType::Eagle:
            return "Eagle";
    }
    // Reached when the number belongs to no enumerator, such as 8 cast to CollidableType. With no
    // default case above, a compiler can still warn about an enumerator left out of the switch.
    return "Unknown";
}

// Bird is tested first, then Fish; a value that is neither gets the last text, as after the
// switches.
const char* Name(CollectableType v) {
    return v == CollectableType::Bird ? "Bird" : v == CollectableType::Fish ? "Fish" : "Unknown";
}

// None is a real enumerator with its own text, so 0 reads as "None" while 9, one past Eagle, reads
// as "Unknown".
const char* Name(DefeatReason v) {
    switch (v) {
        case DefeatReason::None:
            return "None";
        case DefeatReason::Whale:
            return "Whale";
        case DefeatReason::Bomb:
            return "Bomb";
        case DefeatReason::Shark:
            return "Shark";
        case DefeatReason::Drown:
            return "Drown";
        case DefeatReason::Pentapus:
            return "Pentapus";
        case DefeatReason::Iceberg:
            return "Iceberg";
        case DefeatReason::Stingray:
            return "Stingray";
        case DefeatReason::Eagle:
            return "Eagle";
    }
    return "Unknown";
}

// Code that matches on the text should note that a jump begins as "Jump", not "JumpStart", unlike
// glides and dives.
const char* Name(ActionType v) {
    switch (v) {
        case ActionType::GlideStart:
            return "GlideStart";
        case ActionType::GlideEnd:
            return "GlideEnd";
        case ActionType::DiveStart:
            return "DiveStart";
        case ActionType::DiveEnd:
            return "DiveEnd";
        case ActionType::Jump:
            return "Jump";
        case ActionType::JumpEnd:
            return "JumpEnd";
        case ActionType::SailWave:
            return "SailWave";
        case ActionType::Sink:
            return "Sink";
        case ActionType::CollectBird:
            return "CollectBird";
        case ActionType::CollectFish:
            return "CollectFish";
    }
    return "Unknown";
}

const char* Name(WaveType v) {
    switch (v) {
        case WaveType::Start:
            return "Start";
        case WaveType::Swell:
            return "Swell";
        case WaveType::Tsunami:
            return "Tsunami";
        case WaveType::Rolling:
            return "Rolling";
        case WaveType::Launcher:
            return "Launcher";
        case WaveType::Mega:
            return "Mega";
        case WaveType::Tutorial:
            return "Tutorial";
        case WaveType::TutorialLaunch:
            return "TutorialLaunch";
    }
    return "Unknown";
}

const char* Name(GameState v) {
    switch (v) {
        case GameState::Loading:
            return "Loading";
        case GameState::Spawning:
            return "Spawning";
        case GameState::Playing:
            return "Playing";
        case GameState::GameOver:
            return "GameOver";
    }
    return "Unknown";
}

const char* Name(AttackState v) {
    switch (v) {
        case AttackState::Exited:
            return "Exited";
        case AttackState::Entering:
            return "Entering";
        case AttackState::Entered:
            return "Entered";
        case AttackState::Attacking:
            return "Attacking";
        case AttackState::Exiting:
            return "Exiting";
    }
    return "Unknown";
}

// The values have a gap, so the switch goes by enumerator and not by position, as a table lookup
// would: 61 gives "TraditionalChinese", 9 gives "Russian" and 6, which has no enumerator, gives
// "Unknown".
const char* Name(Languages v) {
    switch (v) {
        case Languages::English:
            return "English";
        case Languages::German:
            return "German";
        case Languages::Spanish:
            return "Spanish";
        case Languages::French:
            return "French";
        case Languages::Italian:
            return "Italian";
        case Languages::Portuguese:
            return "Portuguese";
        case Languages::TraditionalChinese:
            return "TraditionalChinese";
        case Languages::SimplifiedChinese:
            return "SimplifiedChinese";
        case Languages::Korean:
            return "Korean";
        case Languages::Japanese:
            return "Japanese";
        case Languages::Russian:
            return "Russian";
    }
    return "Unknown";
}

}  // namespace game::Enums
