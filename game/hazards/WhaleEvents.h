// On the whale's animated body: hands the moments its animations mark on to the whale.
#pragma once

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Component.h"

namespace game {

class Whale;

class WhaleEvents : public engine::Component, public engine::AnimationEventReceiver {
public:
    // Designer-set.
    game::Whale* Whale = nullptr;

    void OnCreate() override;
};

}  // namespace game
