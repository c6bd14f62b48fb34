/*
 * Gives each track two keys, its From value at zero and its To value at the clip's length; an
 * empty list leaves the clip without keys.
 */
#include "game/ui/AlphaFade.h"

#include "engine/anim/AnimationClip.h"

namespace game {

std::shared_ptr<engine::AnimationClip> AlphaFade(const char* name, float length,
                                                 std::initializer_list<AlphaFadeTrack> tracks) {
    auto clip = std::make_shared<engine::AnimationClip>(name, length, false);
    for (const AlphaFadeTrack& t : tracks)
        clip->AddFloatKey("", t.Property, 0.0f, t.From)
            .AddFloatKey("", t.Property, length, t.To, engine::Ease::EaseOut);
    return clip;
}

}  // namespace game
