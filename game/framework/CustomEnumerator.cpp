/*
 * Stamps each step and reset with the game time, from which expiry is judged.
 */
#include "game/framework/CustomEnumerator.h"

#include "engine/time/Time.h"

namespace game {

namespace {
float Now() {
    return static_cast<float>(engine::Time::GameTime());
}
}  // namespace

// The comparison is strict: with ExpireTime 3 and a last step at 10, it expires only after 13.
bool CustomEnumerator::IsExpired() const {
    return IsRunning() && ExpireTime < Now() - LastStep;
}

engine::Yield CustomEnumerator::Current() const {
    return engine::Yield::NextFrame();
}

bool CustomEnumerator::Step() {
    LastStep = Now();
    return false;
}

void CustomEnumerator::Reset() {
    SetIsRunning(true);
    CurrentTime = 0.0f;
    LastStep = Now();
}

}  // namespace game
