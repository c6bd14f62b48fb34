// The raft's two animator controllers: the sailor (riding, leaning with the nose, the glide pose,
// thrown off in a crash, slumping when drowned) and the raft body (rocking, thrown over in a
// crash, sinking when drowned). Parameter names are the floating body's.
#pragma once

#include <memory>

#include "engine/core/Vector3.h"

namespace engine {
class AnimatorController;
}

namespace game {

struct RaftAnimators {
    std::shared_ptr<const engine::AnimatorController> Sailor;
    std::shared_ptr<const engine::AnimatorController> Raft;
};

class RaftAnimations {
public:
    // The clips key absolute local values, so they take each part's rest position in its parent's
    // space. `glidePose` is the sail pivot's x rotation in the glide (the "Gravity" parameter).
    static RaftAnimators Build(const engine::Vector3& sailorRest, const engine::Vector3& raftRest,
                               float glidePose);
};

}  // namespace game
