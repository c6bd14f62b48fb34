// Fits the cameras' field of view to the screen's aspect ratio; on the desktop build it also
// cycles the window through a list of resolutions.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Vector2.h"
#include "game/camera/BaseCameraController.h"
#include "game/framework/Events.h"

namespace game {

class MainCameraController : public BaseCameraController {
public:
    static constexpr std::array<int, 2> EventTypes = {Events::UI::AspectRatio,
                                                      Events::Keys::Resolution};
    // The desktop key that asks for the next resolution.
    static constexpr const char* ResolutionKey = "r";

    // Designer-set: window sizes in pixels.
    std::vector<engine::Vector2> Resolutions;

    // Kept.
    float PortraitFoV = 0.0f;
    float LandscapeFoV = 0.0f;
    int ResolutionIndex = -1;

    // The screen's width / height, or its inverse when that is below 1.
    static float LandscapeAspect();

    void OnCreate() override;
    void OnUpdate() override;
    void SubscribeEvents() override;
    void OnEvent(int eventName, const Payload& data) override;

    // Every camera's field of view for a view of that width / height.
    void SetZoom(float aspect);
    void NextResolution();
    void InitZoom();
};

}  // namespace game
