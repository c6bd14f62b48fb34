/*
 * Connects the events named in the animation clips to the whale's methods through one table.
 */
#include "game/hazards/WhaleEvents.h"

#include "game/hazards/Whale.h"

namespace game {

namespace {

struct Relay {
    const char* Name;
    void (Whale::*Method)();
};
// A new clip event needs a row here, spelled exactly as in the clip.
constexpr Relay kRelays[] = {
    {"OnAttackStart", &Whale::OnAttackStart}, {"OnAttackPeak", &Whale::OnAttackPeak},
    {"OnHitWater", &Whale::OnHitWater},       {"OnTailWhip", &Whale::OnTailWhip},
    {"OnAttackEnd", &Whale::OnAttackEnd},     {"OnSplash", &Whale::OnSplash},
    {"OnResetFinish", &Whale::OnResetFinish},
};

}  // namespace

void WhaleEvents::OnCreate() {
    for (const Relay& r : kRelays)
        RegisterEvent(r.Name, [this, method = r.Method] {
            // The link is read when the event fires, so it may be set after OnCreate.
            if (Whale) (Whale->*method)();
        });
}

}  // namespace game
