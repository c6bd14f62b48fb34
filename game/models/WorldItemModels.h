// The decorative world items' models, built with the engine's mesh builder: driftwood, a buoy, a
// leafy islet with a palm, rocks and a kelp raft. Sizes in world units; origin on the waterline
// under the item, x along the course, y up.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector3.h"

namespace engine {
class Mesh;
}

namespace game {

class WorldItemModels {
public:
    // A world item's pool key is this prefix and its model's name.
    static constexpr std::string_view KeyPrefix = "WorldItem.";

    // Every model's name, in a fixed order: Driftwood, Buoy, Islet, Rocks, Kelp.
    static const std::vector<std::string>& Names();
    // The model's mesh; null for a name no builder makes.
    static std::shared_ptr<engine::Mesh> Build(std::string_view name);
    // Where the islet's palm crown sits, in the islet's space.
    static engine::Vector3 IsletCrown();
};

}  // namespace game
