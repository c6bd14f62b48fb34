// On the shark's animated body: hands the leap's animation events to the shark.
#pragma once

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Component.h"

namespace game {

class Shark;

class SharkEvents : public engine::Component, public engine::AnimationEventReceiver {
public:
    // Designer-set.
    game::Shark* Shark = nullptr;

    void OnCreate() override;
    void OnExitWater();
    void OnEnterWater();
};

}  // namespace game
