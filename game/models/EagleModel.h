// The eagle's low-polygon model: a dark body with a white head and tail and a yellow beak, and
// each wing a part of its own that beats about the shoulder. x forward, y up, origin mid-body.
#pragma once

#include <memory>

#include "engine/core/Vector3.h"

namespace engine {
class Mesh;
}

namespace game {

struct EagleModel {
    std::shared_ptr<engine::Mesh> Body;
    // Each wing reaches out along z from its origin at the shoulder: the left one towards -z.
    std::shared_ptr<engine::Mesh> LeftWing;
    std::shared_ptr<engine::Mesh> RightWing;
    engine::Vector3 LeftWingPosition;  // in the body's space
    engine::Vector3 RightWingPosition;

    static EagleModel Build();
};

}  // namespace game
