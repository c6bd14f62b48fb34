// Watches the screen's shape and tells the cameras (UI.AspectRatio with width / height) whenever
// it changes, checking ten times a second of game time from before the first frame.
#pragma once

#include "engine/routine/Routine.h"
#include "game/framework/BaseComponent.h"

namespace game {

class OrientationTracker : public BaseComponent {
public:
    void OnFirstFrame() override;

    // Fires UI.AspectRatio when the aspect differs from the last one seen (always, the first time).
    void CheckAspect();
    float LastAspect() const { return _lastAspect; }

private:
    engine::Routine Track();

    float _lastAspect = 0.0f;
};

}  // namespace game
