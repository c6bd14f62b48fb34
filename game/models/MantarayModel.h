// The stingray's model: a flat, dark-backed, pale-bellied ray with flapping wings and a long whip
// tail. Nose along +x, wings along z, y up; sizes in world units.
#pragma once

#include <memory>

#include "engine/core/Vector3.h"

namespace engine {
class GameObject;
class Mesh;
}  // namespace engine

namespace game {

struct MantarayModel {
    std::shared_ptr<engine::Mesh> Body;  // origin at the centre of the disc
    // Origins on the wing roots, spans along -z and +z; they flap about their x axis.
    std::shared_ptr<engine::Mesh> LeftWing;
    std::shared_ptr<engine::Mesh> RightWing;
    std::shared_ptr<engine::Mesh> Tail;  // origin at the tail root, trailing along -x
    engine::Vector3 LeftWingPosition;
    engine::Vector3 RightWingPosition;
    engine::Vector3 TailPosition;
    // The box around the body and wings (the tail left out), centred on the origin.
    engine::Vector3 Size;

    static const MantarayModel& Get();
    // Builds the ray under root: "Body" with "WingL", "WingR" and "Tail" as its children, every
    // part with a mesh renderer.
    static engine::GameObject& Create(engine::GameObject& root);
};

}  // namespace game
