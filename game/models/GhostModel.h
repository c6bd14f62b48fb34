// The ghost raft's model: a low-polygon raft with its mast and sail and a sailor, in pale sea-glass
// colours, drawn with one translucent material. Sizes as the player's raft (x forward, y up).
#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

namespace engine {
class Material;
class Mesh;
}  // namespace engine

namespace game {

struct GhostMeshes {
    // Logs, beams, mast and sail; origin at the centre of the deck, y 0 = waterline.
    std::shared_ptr<engine::Mesh> Raft;
    // Origin between the feet.
    std::shared_ptr<engine::Mesh> Sailor;
    // Where the sailor stands, in the raft's space.
    engine::Vector3 SailorPosition;
};

class GhostModel {
public:
    static GhostMeshes Build();
    // A lit, blended material of its own, tinted and at the given opacity.
    static std::shared_ptr<engine::Material> Material(const engine::Color& tint, float opacity);
};

}  // namespace game
