// The calls the window makes into the input state, kept in one place so the backend compiles on its own.
#pragma once

namespace engine {

class InputState;

namespace input_feed {
void MouseButton(InputState* input, int button, bool down, float x, float y);
void MouseMove(InputState* input, float x, float y);
void Wheel(InputState* input, float dy);
void Key(InputState* input, const char* name, bool down);
void Touch(InputState* input, long long fingerId, int phase, float x, float y);
void Screen(InputState* input, int width, int height, float dpi);
}  // namespace input_feed

}  // namespace engine
