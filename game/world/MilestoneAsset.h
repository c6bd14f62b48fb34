// One milestone of the course: its stretch of the sea, its landmark and where the landmark stands.
#pragma once

#include <string>

#include "engine/core/Vector3.h"

namespace game {

class MilestoneAsset {
public:
    // Shown when the milestone is reached.
    std::string Name;
    // World units of distance; StartDistance is also where a run continued from here begins.
    float StartDistance = 0.0f;
    float EndDistance = 0.0f;
    // Sailed after the landmark is placed and before the milestone starts; 0 for none.
    float DelayDistance = 0.0f;
    // Pool key of the landmark object.
    std::string LandmarkKey;
    engine::Vector3 SpawnPosition{};
    // Width of the stretch around the landmark kept free of mountains; 0 for none.
    float HideMountainDistance = 0.0f;
};

}  // namespace game
