// One animation clip that fades named float properties (alphas of interface groups) from one
// value to another, easing out: the screens' show and hide states are made of these.
#pragma once

#include <initializer_list>
#include <memory>

namespace engine {
class AnimationClip;
}

namespace game {

struct AlphaFadeTrack {
    const char* Property;
    float From;
    float To;
};

std::shared_ptr<engine::AnimationClip> AlphaFade(const char* name, float length,
                                                 std::initializer_list<AlphaFadeTrack> tracks);

}  // namespace game
