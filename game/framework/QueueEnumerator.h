// A step object over a short queue of child routines; Chain and All decide how the children are
// run.
#pragma once

#include <vector>

#include "engine/routine/IRoutine.h"
#include "game/framework/CustomEnumerator.h"

namespace game {

class QueueEnumerator : public CustomEnumerator {
public:
    static constexpr int kInitialCapacity = 4;

    QueueEnumerator() { Queue.reserve(kInitialCapacity); }

    using CustomEnumerator::Step;
    // Steps one child; a routine the child waits on is run to its end before the child goes on.
    virtual bool Step(engine::IRoutine& child) {
        engine::Yield inner = child.Current();
        if (inner.kind == engine::Yield::Kind::Nested && inner.nested && Step(*inner.nested))
            return true;
        return child.Step();
    }

    void Reset() override {
        CustomEnumerator::Reset();
        Queue.clear();
    }

    QueueEnumerator& Run(engine::IRoutine& a, engine::IRoutine& b) {
        Reset();
        Queue.push_back(&a);
        Queue.push_back(&b);
        return *this;
    }
    QueueEnumerator& Run(engine::IRoutine& a, engine::IRoutine& b, engine::IRoutine& c) {
        Reset();
        Queue.push_back(&a);
        Queue.push_back(&b);
        Queue.push_back(&c);
        return *this;
    }
    QueueEnumerator& Run(engine::IRoutine& a, engine::IRoutine& b, engine::IRoutine& c,
                         engine::IRoutine& d) {
        Reset();
        Queue.push_back(&a);
        Queue.push_back(&b);
        Queue.push_back(&c);
        Queue.push_back(&d);
        return *this;
    }

    std::vector<engine::IRoutine*> Queue;
};

}  // namespace game
