// Plays an input script into the input state, each action at the first frame that starts at or
// after its time.
#pragma once

#include <cstddef>
#include <utility>

#include "engine/core/FrameHooks.h"
#include "engine/input/InputScript.h"

namespace engine {

class InputScriptPlayer : public FrameHooks {
public:
    explicit InputScriptPlayer(InputScript script) : _script(std::move(script)) {}

    // Feeds the actions due at this frame's start (unscaled time before the clocks advance).
    void PollPlatform() override;

    bool Finished() const { return _next >= _script.Actions().size(); }
    std::size_t ActionsPlayed() const { return _next; }
    const InputScript& Script() const { return _script; }

    // Feeds one action into the input state (down/move/up: the pointer and its primary button).
    static void Apply(const InputAction& action);

private:
    InputScript _script;
    std::size_t _next = 0;
};

}  // namespace engine
