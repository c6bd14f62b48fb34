// Designer record of a waterfall strip: grid spacing, ripples, flow speed and the bend and drop of
// its path.
#pragma once

#include "engine/core/Vector3.h"

namespace game {

struct WaterfallMeshConfig {
    // .x along the path, .z between rows.
    engine::Vector3 VertexSpacing{1.0f, 0.0f, 1.0f};
    float VertexHeight = 0.0f;
    // .x length of the flat stretch, .z width of the strip; .y only enters the mesh bounds.
    engine::Vector3 Size{10.0f, 1.0f, 4.0f};
    float MaxVelocity = 0.0f;
    float MinVelocity = 0.0f;
    float FlowVelocity = 1.0f;
    float FallRadius = 1.0f;
    float FallHeight = 5.0f;
    float FlowResetDistance = 1.0f;

    // Length of the quarter-circle bend.
    float CurveDistance() const { return FallRadius * 0.5f * 3.14159265358979f; }
};

}  // namespace game
