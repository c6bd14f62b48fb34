// Designer record of the sea's grid: spacing, bobbing, extent and the flow reset distance.
#pragma once

#include "engine/core/Vector3.h"

namespace game {

struct OceanMeshConfig {
    // .x between neighbouring vertices, .z between rows; .y unused.
    engine::Vector3 VertexSpacing{1.0f, 0.0f, 1.0f};
    float VertexHeight = 0.0f;
    // .x along the course, .z into the screen; .y only enters the mesh bounds.
    engine::Vector3 Size{10.0f, 1.0f, 10.0f};
    float MaxVelocity = 0.0f;
    float MinVelocity = 0.0f;
    // Added to the entry point of every new wave; its z is the z of every crest line.
    engine::Vector3 WaveOffsetPosition{};
    float WaveDepth = 1.0f;
    float FlowResetDistance = 1.0f;
};

}  // namespace game
