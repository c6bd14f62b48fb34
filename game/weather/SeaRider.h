// Keeps a floating world item on the sea surface where it drifts: at the height of the waves under
// it, leaning with their slope and swaying gently.
#pragma once

#include "game/framework/BaseComponent.h"

namespace game {

class SeaRider : public BaseComponent {
public:
    // Designer-set: height above the surface, sway in degrees and its speed in radians per second.
    float Offset = 0.0f;
    float SwayAngle = 0.0f;
    float SwaySpeed = 1.0f;

    // Takes the yaw it was placed with anew each time it leaves the pool.
    void Activate() override;
    void OnUpdate() override;

private:
    bool _placed = false;
    float _yaw = 0.0f;
    float _phase = 0.0f;
};

}  // namespace game
