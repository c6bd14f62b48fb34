// One vertex of the sea's grid: its bobbing grid point, the lift by the waves and the surface's
// slide.
#pragma once

#include "engine/core/Vector3.h"

namespace game {

struct OceanVertexPoint {
    engine::Vector3 Point{};
    engine::Vector3 WaveOffset{};
    engine::Vector3 FlowOffset{};
    float Velocity = 0.0f;

    // The vertex as drawn, in the mesh's local space.
    engine::Vector3 AbsolutePoint() const { return Point + WaveOffset + FlowOffset; }
};

}  // namespace game
