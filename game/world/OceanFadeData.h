// The designer values of the ocean fade (data/OceanFade.json): the raft height at which the sea
// turns see-through and the limits of its opacity.
#pragma once

#include <filesystem>

namespace game {

struct OceanFadeData {
    float TransparentOceanDepth = 0.0f;
    float MinOceanOpacity = 0.0f;
    float MaxOceanOpacity = 0.0f;
};

// Reads data/OceanFade.json from `folder`; throws engine::DataError with one line naming the field
// on a missing, unknown or mistyped field or a value out of range.
OceanFadeData LoadOceanFadeData(const std::filesystem::path& folder);

}  // namespace game
