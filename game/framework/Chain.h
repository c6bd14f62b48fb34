// Runs its child routines one after another; moving on to the next child costs one step.
#pragma once

#include <cstddef>

#include "game/framework/QueueEnumerator.h"

namespace game {

class Chain : public QueueEnumerator {
public:
    using QueueEnumerator::Step;

    // The current child's wait; a routine it waits on passes on its own wait instead.
    engine::Yield Current() const override {
        if (Past()) return engine::Yield::NextFrame();
        engine::Yield y = Queue[static_cast<std::size_t>(QueueIndex)]->Current();
        if (y.kind == engine::Yield::Kind::Nested && y.nested) return y.nested->Current();
        return y;
    }

    bool Step() override {
        CustomEnumerator::Step();
        if (Past()) {
            SetIsRunning(false);
            return false;
        }
        if (Step(*Queue[static_cast<std::size_t>(QueueIndex)])) return true;
        ++QueueIndex;
        return true;
    }

    void Reset() override {
        QueueIndex = 0;
        QueueEnumerator::Reset();
    }

    int QueueIndex = 0;

private:
    bool Past() const {
        return QueueIndex < 0 || static_cast<std::size_t>(QueueIndex) >= Queue.size();
    }
};

}  // namespace game
