// The shark's low-polygon model: a grey body with a tall dorsal fin that shows above the water,
// and the tail in a part of its own so that it can sweep. x forward, y up, origin mid-body.
#pragma once

#include <memory>

#include "engine/core/Vector3.h"

namespace engine {
class Mesh;
}

namespace game {

struct SharkModel {
    std::shared_ptr<engine::Mesh> Body;
    std::shared_ptr<engine::Mesh> Tail;  // origin at the root of the tail
    engine::Vector3 TailPosition;        // in the body's space

    static SharkModel Build();
};

}  // namespace game
