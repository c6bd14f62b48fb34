// What the wave spawner reads of the sea it lifts: its grid settings and where its surface sits.
#pragma once

#include "engine/core/Vector3.h"
#include "game/ocean/OceanMeshConfig.h"

namespace game {

class IOceanSurface {
public:
    virtual ~IOceanSurface() = default;
    virtual const OceanMeshConfig& SurfaceConfig() const = 0;
    // The surface's origin in its parent's space: the object's position plus the sea's slide.
    virtual engine::Vector3 SurfaceOrigin() const = 0;
    // How far the sea has slid under its object.
    virtual const engine::Vector3& FlowOffset() const = 0;
};

}  // namespace game
