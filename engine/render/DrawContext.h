// What a renderable needs to draw itself for one camera: its program's uniform locations and the
// camera's matrices and axes.
#pragma once

#include "engine/core/Matrix4.h"
#include "engine/core/Vector3.h"

namespace engine {

// Locations of the uniforms the renderer sets, looked up once per compiled program (-1 when the
// program does not use one).
struct StandardUniforms {
    int viewProjection = -1;
    int model = -1;
    int normalMatrix = -1;
    int cameraPosition = -1;
    int fogColor = -1;
    int fogRange = -1;
    int fogEnabled = -1;
    int lightDirection = -1;
    int lightColor = -1;
    int ambientColor = -1;
    int pointScale = -1;
};

struct DrawContext {
    const StandardUniforms* uniforms = nullptr;
    Matrix4 viewProjection;
    Vector3 cameraPosition;
    Vector3 cameraRight;  // world-space camera axes, for sprites that face the camera
    Vector3 cameraUp;
};

}  // namespace engine
