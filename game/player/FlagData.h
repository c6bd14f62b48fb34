// The designer values of the raft's flag (data/Flag.json): its wind and growth, and the chain and
// segments it is built from.
#pragma once

#include <filesystem>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

namespace game {

struct FlagData {
    engine::Vector3 MinScale{1.0f, 1.0f, 1.0f};
    engine::Vector3 MaxScale{1.0f, 1.0f, 1.0f};
    float ScaleSpeed = 0.5f;
    engine::Vector3 ConstantForce{};
    engine::Vector3 MinRandomForce{};
    engine::Vector3 MaxRandomForce{};
    float ForceChangeInterval = 0.5f;
    float GlideForceBoost = 1.0f;

    // The chain: how many links, each one's length and the flag's height (world units at scale
    // 1), and how each link's body moves.
    int Segments = 6;
    float SegmentLength = 0.16f;
    float SegmentHeight = 0.4f;
    float SegmentMass = 0.05f;
    float SegmentDrag = 3.0f;
    float SegmentGravityScale = 0.3f;
    // The cloth: a field with a band across the middle.
    engine::Color FieldColor = engine::Color::White();
    engine::Color BandColor = engine::Color::White();
};

// Reads data/Flag.json from `folder`; throws engine::DataError with one line naming the field on
// a missing, unknown or mistyped field or a value out of range.
FlagData LoadFlagData(const std::filesystem::path& folder);

}  // namespace game
