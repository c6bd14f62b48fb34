#include "engine/platform/InputFeed.h"

#if __has_include("engine/input/InputState.h")
#include "engine/input/InputState.h"
#define SWELLBOUND_INPUT_STATE 1
#else
#define SWELLBOUND_INPUT_STATE 0
#endif

namespace engine::input_feed {

#if SWELLBOUND_INPUT_STATE
void MouseButton(InputState* in, int button, bool down, float x, float y) {
    if (in) in->OnMouseButton(button, down, x, y);
}
void MouseMove(InputState* in, float x, float y) {
    if (in) in->OnMouseMove(x, y);
}
void Wheel(InputState* in, float dy) {
    if (in) in->OnWheel(dy);
}
void Key(InputState* in, const char* name, bool down) {
    if (in) in->OnKey(name, down);
}
void Touch(InputState* in, long long fingerId, int phase, float x, float y) {
    if (in) in->OnTouch(fingerId, phase, x, y);
}
void Screen(InputState* in, int width, int height, float dpi) {
    if (in) in->SetScreen(width, height, dpi);
}
#else
void MouseButton(InputState*, int, bool, float, float) {}
void MouseMove(InputState*, float, float) {}
void Wheel(InputState*, float) {}
void Key(InputState*, const char*, bool) {}
void Touch(InputState*, long long, int, float, float) {}
void Screen(InputState*, int, int, float) {}
#endif

}  // namespace engine::input_feed
