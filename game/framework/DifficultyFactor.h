// How hard the run is at a distance: 1 up to minDistance, rising to maxFactor at maxDistance.
#pragma once

#include "game/framework/MathfExtensions.h"

namespace game {

inline float DifficultyFactor(float distance, float minDistance, float maxDistance,
                              float maxFactor) {
    float t = MathfExtensions::Clamp01((distance - minDistance) / (maxDistance - minDistance));
    // Weighted form: both ends come out exact (1 + (max - 1) rounds for small maxima).
    return (1.0f - t) + t * maxFactor;
}

}  // namespace game
