// One kind of decorative item the world spawns in groups: its pool key, group size, spacing,
// placement, look and the themes it belongs to.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Vector3.h"
#include "game/framework/Enums.h"

namespace game {

struct WorldItemConfig {
    std::string PoolableKey;
    // Group size: from MinCount up to but not including MaxCount (MinCount when equal).
    int MinCount = 1;
    int MaxCount = 1;
    // Whether the gap to the next group is seconds of game time or distance.
    Enums::IntervalType IntervalType = Enums::IntervalType::Time;
    float MinInterval = 0.0f;
    float MaxInterval = 0.0f;
    // Offset between consecutive items of a group.
    engine::Vector3 MinSpacing{};
    engine::Vector3 MaxSpacing{};
    // The segment the first item of a group is placed on.
    engine::Vector3 MinPosition{};
    engine::Vector3 MaxPosition{};
    // Degrees about y.
    float MinRotation = 0.0f;
    float MaxRotation = 0.0f;
    float MinScale = 1.0f;
    float MaxScale = 1.0f;
    // Per-axis stretch, multiplied by the uniform scale.
    engine::Vector3 MinVariance{1.0f, 1.0f, 1.0f};
    engine::Vector3 MaxVariance{1.0f, 1.0f, 1.0f};
    // Names of the themes the item appears in; empty for every theme.
    std::vector<std::string> Themes;
};

}  // namespace game
