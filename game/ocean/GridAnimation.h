// What the sea and the waterfall grids share in their animation: the per-frame routine and the
// bounce of each grid point between the floor and the top of its range.
#pragma once

#include "engine/core/Random.h"
#include "engine/routine/Routine.h"
#include "engine/time/Time.h"

namespace game::GridAnimation {

// Calls mesh.AnimateFrame with the scaled frame time once a frame, for as long as it runs.
template <typename Animated>
engine::Routine EveryFrame(Animated& mesh) {
    for (;;) {
        mesh.AnimateFrame(engine::Time::DeltaTime());
        co_await engine::Yield::NextFrame();
    }
}

// Moves a value by its velocity; at 0 or at top it stops there and turns back with a new random
// speed in [minSpeed, maxSpeed).
inline void Bounce(float& value, float& velocity, float deltaTime, float top, float minSpeed,
                   float maxSpeed) {
    value += velocity * deltaTime;
    if (value < 0.0f) {
        value = 0.0f;
        velocity = engine::Random::Range(minSpeed, maxSpeed);
    } else if (value > top) {
        value = top;
        velocity = -engine::Random::Range(minSpeed, maxSpeed);
    }
}

}  // namespace game::GridAnimation
