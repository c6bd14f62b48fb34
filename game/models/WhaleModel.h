// The whale's model: a long slate-blue body with a pale grooved throat, a lower jaw that swings
// open on its hinge, a tail with broad flukes that beats on its own pivot, and long white
// flippers. Sizes in world units; x forward (it swims towards +x), y up, origin on the body's
// axis at its widest point.
#pragma once

#include <memory>

#include "engine/core/Vector3.h"

namespace engine {
class Mesh;
}

namespace game {

struct WhaleModel {
    std::shared_ptr<engine::Mesh> Body;  // body, upper head, flippers, dorsal fin, eyes, baleen
    std::shared_ptr<engine::Mesh> Jaw;   // origin at the hinge; opens with a negative z turn
    std::shared_ptr<engine::Mesh> Tail;  // origin at the root of the tail; beats about z
    engine::Vector3 JawPosition;         // the hinge, in the body's space
    engine::Vector3 TailPosition;        // the tail's root, in the body's space
    engine::Vector3 MouthCenter;         // the middle of the closed mouth, in the body's space
    float Length = 0.0f;                 // snout to fluke tips

    static WhaleModel Build();
};

}  // namespace game
