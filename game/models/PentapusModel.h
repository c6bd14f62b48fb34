// The pentapus's model: a round-headed, five-armed octopus with big eyes, sitting on its arms. Its
// eyes look along -x, towards the oncoming raft; y up; sizes in world units.
#pragma once

#include <memory>

#include "engine/core/Vector3.h"

namespace engine {
class GameObject;
class Mesh;
}  // namespace engine

namespace game {

struct PentapusModel {
    static constexpr int ArmCount = 5;

    std::shared_ptr<engine::Mesh> Head;  // origin where the arms meet, under the head
    // One arm, from its root at the origin out along +x, curling down and up again at the tip.
    std::shared_ptr<engine::Mesh> Arm;
    // Degrees about y of each arm; its root sits at ArmRootRadius from the centre in that heading.
    float ArmHeadings[ArmCount];
    float ArmRootRadius = 0.0f;
    // Half the width across the arms and the height of the head, for the collider.
    float Radius = 0.0f;
    float Height = 0.0f;

    static const PentapusModel& Get();
    // Builds under root: "Head", and "Arm0".."Arm4" (each turned to its heading) with a "Limb"
    // child that carries the arm's mesh and bends about its own z axis.
    static engine::GameObject& Create(engine::GameObject& root);
};

}  // namespace game
