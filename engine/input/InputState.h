// The platform's input state for this frame: touches, pointer, keys, scroll wheel and the screen.
#pragma once

#include <cstdint>

#include "engine/core/Vector2.h"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    // 0 for the first finger down, 1 for a second one while the first stays, and so on.
    long long fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    // Screen pixels, origin bottom-left, y up (the game's screen coordinates).
    Vector2 position{};
    // Movement since the previous frame, screen pixels.
    Vector2 deltaPosition{};
    // Real seconds between this touch's previous report and its latest one.
    float deltaTime = 0.0f;
};

// Screen size in pixels and density in dots per inch (0 when the platform does not know it).
class Screen {
public:
    struct Resolution {
        int width = 0;
        int height = 0;
        int refreshRate = 0;  // Hz, 0 when unknown
    };

    static int Width();
    static int Height();
    static float Dpi();

    // The display's mode; without a window (or before the backend reports it), the screen size.
    static Resolution CurrentResolution();
    // Asks for a new window size. Without a window backend the screen simply takes the new size.
    static void SetResolution(int width, int height, bool fullscreen);

    // Window backend: reports the display mode, and applies resolution requests (it reports the
    // new size through InputState::SetScreen once the window has it).
    using ResolutionHandler = void (*)(int width, int height, bool fullscreen);
    static void SetDisplayResolution(const Resolution& resolution);
    static void SetResolutionHandler(ResolutionHandler handler);
};

// Receives every feed call (the input recorder listens here). Positions are window pixels.
class InputListener {
public:
    virtual ~InputListener() = default;
    virtual void OnMouseButton(int /*button*/, bool /*down*/, float /*x*/, float /*y*/) {}
    virtual void OnMouseMove(float /*x*/, float /*y*/) {}
    virtual void OnKey(const char* /*name*/, bool /*down*/) {}
};

// Static input state. The platform backend feeds it in FrameHooks::PollPlatform; the game queries
// it.
//
// Feeding positions are WINDOW pixels (origin top-left, y down, as windowing systems report them);
// queries return SCREEN pixels (origin bottom-left, y up): y_screen = Screen::Height() - y_window.
// Mouse buttons: 0 primary (left), 1 secondary (right), 2 middle.
// Key names: lower-case SDL key names ("s", "escape", "f12", "space", "left", "[").
class InputState {
public:
    static constexpr int kMaxTouches = 10;
    static constexpr int kMaxKeys = 32;  // held at once; and edges per frame
    static constexpr int kMaxKeyNameLength = 23;
    static constexpr int kMouseButtons = 3;
    // One notch of the wheel is 0.1 on the scroll-wheel axis.
    static constexpr float kWheelAxisPerNotch = 0.1f;

    // ---- feeding (platform backend, input script player) ----
    static void SetScreen(int width, int height, float dpi);
    // Starts a new input frame: clears the per-frame edges and wheel, advances touch phases
    // (Began/Moved -> Stationary, Ended/Canceled removed). Call before feeding the frame's events.
    // Several callers may call it in one frame: only the first call of a frame
    // (per Time::FrameCount()) has an effect.
    static void BeginFrame();
    static void OnMouseButton(int button, bool down, float x, float y);
    static void OnMouseMove(float x, float y);
    // dy in wheel notches, positive away from the user.
    static void OnWheel(float dy);
    static void OnKey(const char* name, bool down);
    // phase: 0 began, 1 moved, 2 ended, 3 canceled. fingerId is the platform's id for the finger
    // (any value, e.g. SDL's); the game sees small finger ids instead (Touch::fingerId).
    // A touch that begins and ends in one frame shows Began this frame and Ended the next.
    // Finger 0 also moves the pointer and presses and releases the primary button (see below).
    static void OnTouch(long long fingerId, int phase, float xPixels, float yPixels);
    // Tells the game the window lost the pointer or focus: held buttons, keys and touches end.
    static void ReleaseAll();

    // ---- queries (game) ----
    static int TouchCount();
    static const Touch& GetTouch(int index);
    // The touch with this finger id, or nullptr.
    static const Touch* FindTouch(long long fingerId);

    static bool GetMouseButton(int button);      // held
    static bool GetMouseButtonDown(int button);  // went down this frame
    static bool GetMouseButtonUp(int button);    // went up this frame
    static Vector2 MousePosition();              // screen pixels, origin bottom-left

    static bool GetKey(const char* name);      // held
    static bool GetKeyDown(const char* name);  // pressed this frame
    static bool GetKeyUp(const char* name);    // released this frame

    // The scroll-wheel axis ("Mouse ScrollWheel") of this frame.
    static float ScrollWheel();

    // When set (the default), the first finger is also the mouse pointer with its primary button
    // held, so pointer code works on touch screens. A backend that feeds the platform's own
    // touch-made mouse events must not also feed the touches, or clear this.
    static inline bool SimulateMouseWithTouches = true;

    // At most one listener (the recorder); nullptr removes it.
    static void SetListener(InputListener* listener);

    // Back to the start-up state (tests): nothing held, screen 1280x720 at 96 dpi.
    static void Reset();
};

}  // namespace engine
