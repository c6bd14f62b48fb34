/*
 * Replays a script by feeding InputState at the start of each frame. BeginFrame comes first
 * because it clears the previous frame's edges, and would wipe the ones fed here if it ran after
 * them.
 */
#include "engine/input/InputScriptPlayer.h"

#include "engine/input/InputState.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Times in a script are written with six decimals.
constexpr double kTimeSlack = 1e-6;
}  // namespace

void InputScriptPlayer::PollPlatform() {
    InputState::BeginFrame();
    const double now = Time::UnscaledTime();
    const auto& actions = _script.Actions();
    // A frame at 1.2345678 is recorded as 1.234568, slightly later; the slack makes the limit
    // 1.2345688, so the action still plays in that frame.
    while (_next < actions.size() && actions[_next].time <= now + kTimeSlack)
        Apply(actions[_next++]);
}

void InputScriptPlayer::Apply(const InputAction& a) {
    switch (a.kind) {
        case InputAction::Kind::Down:
            InputState::OnMouseButton(0, true, a.x, a.y);
            break;
        case InputAction::Kind::Move:
            InputState::OnMouseMove(a.x, a.y);
            break;
        case InputAction::Kind::Up:
            InputState::OnMouseButton(0, false, a.x, a.y);
            break;
        case InputAction::Kind::Key:
            // A key not yet held gets both edges in this frame and ends up not held.
            InputState::OnKey(a.name, true);
            InputState::OnKey(a.name, false);
            break;
        case InputAction::Kind::KeyDown:
            InputState::OnKey(a.name, true);
            break;
        case InputAction::Kind::KeyUp:
            InputState::OnKey(a.name, false);
            break;
    }
}

}  // namespace engine
