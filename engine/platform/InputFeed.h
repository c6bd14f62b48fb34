// The calls the window makes into the input state, kept in one place so the backend compiles on its
// own.
#pragma once

namespace engine::input_feed {

void BeginFrame();
void ReleaseAll();
void MouseButton(int button, bool down, float x, float y);
void MouseMove(float x, float y);
void Wheel(float dy);
void Key(const char* name, bool down);
void Touch(long long fingerId, int phase, float x, float y);
void Screen(int width, int height, float dpi);

}  // namespace engine::input_feed
