/*
 * Passes each window event straight on to InputState with its arguments unchanged, or does nothing
 * when that header cannot be found at compile time. Callers link against the same functions either
 * way, so they need no conditional code of their own.
 */
#include "engine/platform/InputFeed.h"

#if __has_include("engine/input/InputState.h")
#include "engine/input/InputState.h"
#define SWELLBOUND_INPUT_STATE 1
#else
// With 0 the empty bodies below are built, and input is dropped without an error or a log line.
#define SWELLBOUND_INPUT_STATE 0
#endif

namespace engine::input_feed {

#if SWELLBOUND_INPUT_STATE
void BeginFrame() {
    InputState::BeginFrame();
}
void ReleaseAll() {
    InputState::ReleaseAll();
}
void MouseButton(int button, bool down, float x, float y) {
    InputState::OnMouseButton(button, down, x, y);
}
void MouseMove(float x, float y) {
    InputState::OnMouseMove(x, y);
}
void Wheel(float dy) {
    InputState::OnWheel(dy);
}
void Key(const char* name, bool down) {
    InputState::OnKey(name, down);
}
void Touch(long long fingerId, int phase, float x, float y) {
    InputState::OnTouch(fingerId, phase, x, y);
}
void Screen(int width, int height, float dpi) {
    InputState::SetScreen(width, height, dpi);
}
#else
void BeginFrame() {}
void ReleaseAll() {}
void MouseButton(int, bool, float, float) {}
void MouseMove(float, float) {}
void Wheel(float) {}
void Key(const char*, bool) {}
void Touch(long long, int, float, float) {}
void Screen(int, int, float) {}
#endif

}  // namespace engine::input_feed
