// How the game scene looks before themes take over: sky, fog, light, camera and the scenery models.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace game {

struct SceneryPlacement {
    std::string Model;  // Bomb, Bird, Fish, Iceberg, Mountain, Ridge
    engine::Vector3 Position{};
    engine::Vector3 Rotation{};
    float Scale = 1.0f;
    bool Floats = false;  // rides the sea surface
};

struct SceneLook {
    engine::Color SkyTopColor;
    engine::Color SkyHorizonColor;
    engine::Color SkyBottomColor;
    engine::Color FogColor;
    float FogStartDistance = 0.0f;
    float FogEndDistance = 0.0f;
    engine::Color AmbientColor;
    engine::Vector3 SunRotation{};
    float SunIntensity = 1.0f;
    engine::Vector3 CameraPosition{};
    engine::Vector3 CameraRotation{};
    float CameraFieldOfView = 40.0f;
    float CameraFarClip = 400.0f;
    float RaftScale = 1.0f;
    std::vector<SceneryPlacement> Scenery;
    // Where the pooled waterfall stands (the top of its cliff).
    engine::Vector3 WaterfallPosition{};
    // The sizes the development key O captures the screen at.
    std::vector<engine::Vector2> ScreenshotResolutions;
};

}  // namespace game
