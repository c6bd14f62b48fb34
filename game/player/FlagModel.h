// Builds the raft's flag: the low-polygon cloth segments and the chain of 2D bodies that carries
// them, held by a fixed body on the pole.
#pragma once

#include <memory>

#include "game/player/FlagData.h"

namespace engine {
class GameObject;
class Material;
class Mesh;
}  // namespace engine

namespace game {

class Flag;

class FlagModel {
public:
    // One segment of cloth, from its link to the previous one (at -SegmentLength on x) to its own
    // body (at the origin), centred on the chain in height.
    static std::shared_ptr<engine::Mesh> Segment(const FlagData& data, int index);

    // The pole's fixed body on `flagScale` (the object turned with the sail), one body per
    // segment under `bodies`, trailing from the pole along -x, and the Flag on `owner` with the
    // designer values. `bodies` must not move with the raft: the physics places the segments in
    // the world and the links drag them along.
    static Flag& Create(engine::GameObject& owner, engine::GameObject& flagScale,
                        engine::GameObject& bodies, const FlagData& data,
                        std::shared_ptr<engine::Material> material = nullptr);
};

}  // namespace game
