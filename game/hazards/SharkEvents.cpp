/*
 * Passes the two events that the leap clip raises by name to the shark, and drops them while none
 * is set.
 */
#include "game/hazards/SharkEvents.h"

#include "game/hazards/Shark.h"

namespace game {

void SharkEvents::OnCreate() {
    RegisterEvent("OnExitWater", [this] { OnExitWater(); });
    RegisterEvent("OnEnterWater", [this] { OnEnterWater(); });
}

void SharkEvents::OnExitWater() {
    if (Shark) Shark->OnExitWater();
}

void SharkEvents::OnEnterWater() {
    if (Shark) Shark->OnEnterWater();
}

}  // namespace game
