// Keeps the whale's body on the sea: while it swims, its back rides the swell where its head is;
// when it strikes, it rises out of the sea under the raft.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace game {

class WhaleSwell : public engine::Component {
public:
    // Designer-set: where the head is from the whale's place, how fast the body follows the sea
    // (units per second), and the heights it keeps between.
    engine::Vector3 HeadOffset{};
    float FollowVelocity = 8.0f;
    float MinHeight = -2.0f;
    float MaxHeight = 4.0f;
    // Scene references: the whale's animator, and the raft it strikes at.
    const engine::Animator* Animator = nullptr;
    const engine::Transform* Target = nullptr;

    void OnFixedStep() override;
};

}  // namespace game
