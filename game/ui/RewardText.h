// The floating reward label: a world text shown where a pickup was won, drifting by an offset and
// fading out, then back to its pool.
#pragma once

#include <string_view>

#include "engine/core/Vector3.h"
#include "engine/routine/Routine.h"
#include "game/creatures/IRewardLabel.h"
#include "game/framework/KeyedPoolable.h"

namespace engine {
class Text3D;
}

namespace game {

struct RewardTextSettings;

class RewardText : public KeyedPoolable, public IRewardLabel {
public:
    // The text on the same object, found when created.
    engine::Text3D* FloatingText = nullptr;
    // Designer-set: where the label drifts to, relative to where it starts, and how long it takes.
    engine::Vector3 OffsetPosition{0.0f, 1.0f, 0.0f};
    float Duration = 1.0f;

    void OnCreate() override;
    void Animate(std::string_view text) override;

    // One prototype under the settings' key (before the registry is made), and its parked copies
    // (needs the registry).
    static void RegisterPrototypes(const RewardTextSettings& settings);
    static void Prewarm(const RewardTextSettings& settings);

private:
    engine::Routine DoAnimate();
};

}  // namespace game
