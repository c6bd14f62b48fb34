// The whale's animator: it waits deep, emerges, swims behind the raft with its tail beating,
// lunges out of the sea with its mouth open, and dives away; the clips mark the moments the whale
// acts on (growl, bite, splashes, tail whip, end of the attack, end of the emergence).
#pragma once

#include <memory>

namespace engine {
class AnimatorController;
}

namespace game {

class WhaleAnimation {
public:
    // Children of the animated body that the clips turn.
    static constexpr const char* JawPath = "Jaw";
    static constexpr const char* TailPath = "Tail";

    static constexpr const char* SubmergedState = "Submerged";
    static constexpr const char* EmergeState = "Emerge";
    static constexpr const char* SwimState = "Swim";
    static constexpr const char* AttackState = "Attack";
    static constexpr const char* CrashedState = "Crashed";

    // One shared controller, made on first use.
    static std::shared_ptr<const engine::AnimatorController> Controller();
};

}  // namespace game
