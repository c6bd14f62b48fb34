// The cameras' designer records: the chase camera, the resolution list and the anchor's narrow
// place.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/camera/ChaseCameraSettings.h"

namespace engine {
class RecordReader;
}

namespace game {

struct CameraData {
    ChaseCameraSettings Chase;
    // MainCameraController.Resolutions: window sizes in pixels.
    std::vector<engine::Vector2> Resolutions;
    // AspectRatioCameraController.NarrowAspectOffset.
    engine::Vector3 NarrowAspectOffset{};
};

// Reads data/ChaseCamera.json, data/MainCameraController.json and
// data/AspectRatioCameraController.json; throws engine::DataError naming the file, the record and
// the field on a missing file, a missing, unknown or mistyped field or a value out of range.
CameraData LoadCameraData(const std::filesystem::path& folder);

// A list of {"Width": w, "Height": h} screen sizes in pixels; at least one.
std::vector<engine::Vector2> ReadResolutions(const engine::RecordReader& r, std::string_view field);

}  // namespace game
