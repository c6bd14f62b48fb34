/*
 * Polls the screen size from an endless routine and fires an event only when width divided by
 * height changes.
 */
#include "game/screens/OrientationTracker.h"

#include "engine/input/InputState.h"
#include "game/framework/Constants.h"
#include "game/framework/EventManager.h"
#include "game/framework/Events.h"

namespace game {

void OrientationTracker::OnFirstFrame() {
    StartRoutine(Track());
}

void OrientationTracker::CheckAspect() {
    const int height = engine::Screen::Height();
    // A height of zero cannot be divided by, so the last aspect stays and the next check tries
    // again.
    if (height <= 0) return;
    const float aspect = static_cast<float>(engine::Screen::Width()) / static_cast<float>(height);
    if (aspect == _lastAspect) return;
    _lastAspect = aspect;
    EventManager::Global()->Fire(Events::UI::AspectRatio, Payload(aspect));
}

engine::Routine OrientationTracker::Track() {
    for (;;) {
        CheckAspect();
        co_await Wait::Tenth;
    }
}

}  // namespace game
