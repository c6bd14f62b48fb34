// Runs its child routines side by side, every child on every step, until none of them advanced.
#pragma once

#include "game/framework/QueueEnumerator.h"

namespace game {

class All : public QueueEnumerator {
public:
    using QueueEnumerator::Step;

    // The first child, in queue order, that waits on something other than the next frame.
    engine::Yield Current() const override {
        for (engine::IRoutine* child : Queue) {
            engine::Yield y = child->Current();
            if (!(y.IsNextFrame() && !y.nested)) return y;
        }
        return engine::Yield::NextFrame();
    }

    bool Step() override {
        CustomEnumerator::Step();
        bool any = false;
        // Finished children are stepped again too; they just keep answering false.
        for (engine::IRoutine* child : Queue)
            if (Step(*child)) any = true;
        if (!any) SetIsRunning(false);
        return any;
    }
};

}  // namespace game
