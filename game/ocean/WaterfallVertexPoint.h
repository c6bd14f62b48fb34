// One vertex of a waterfall: its place along the path, its ripple and the drawn position.
#pragma once

#include "engine/core/Vector3.h"

namespace game {

struct WaterfallVertexPoint {
    // Only .x (distance along the path) shapes the drawn point; .z is the row's depth.
    engine::Vector3 Point{};
    float Ripple = 0.0f;
    engine::Vector3 FlowOffset{};
    float Velocity = 0.0f;
    engine::Vector3 AbsolutePoint{};
};

}  // namespace game
