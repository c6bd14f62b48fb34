// The action manager's designer values, read from data/ActionManager.json.
#pragma once

#include <filesystem>

namespace game {

struct ActionSettings {
    // Write each new action to the debug log.
    bool Log = false;
    // A sink: the raft's height above the wave's surface below SinkDepth where the wave lifts more
    // than SinkOffsetHeight.
    float SinkDepth = -3.0f;
    float SinkOffsetHeight = 1.0f;
    // Local y at or below which a dive starts, and above which it ends.
    float DiveDepth = -2.0f;
    float DiveEndDepth = -1.0f;
    float MinDiveDuration = 0.5f;
    float MinGlideDuration = 0.5f;
    float DiveDistanceFactor = 1.0f;
    float DiveDepthFactor = 1.0f;
    float GlideDistanceFactor = 1.0f;
    float GlideDurationFactor = 1.0f;
    float JumpDistanceFactor = 1.0f;
    float JumpHeightFactor = 1.0f;
    float JumpClearanceFactor = 1.0f;
    float MaxChainInterval = 3.0f;
    float GlideLinkWaveInterval = 1.0f;
    float GlideLinkWaveAngle = 20.0f;
    float DropLinkWaveInterval = 1.0f;
    float DropLinkWaveAngle = 20.0f;
    float DiveLinkWaveInterval = 1.0f;
    float DiveLinkWaveAngle = 20.0f;
    float MinHeightWaveLink = 2.0f;
};

// Throws engine::DataError naming the file and the field on a missing file or a missing, unknown,
// mistyped or out-of-range field.
ActionSettings LoadActionSettings(const std::filesystem::path& folder);

}  // namespace game
