/*
 * Keeps one global input and screen state that feed calls change and queries read. BeginFrame
 * opens a frame by clearing the edges and advancing touches; the feed calls that follow record
 * button and key edges beside the held state, and button, move and key calls also notify the
 * listener. Touches are worked on in slots and copied by Publish into the list that queries see.
 * The first finger can also be passed on as pointer input. Nothing here is locked, so calls must
 * not overlap between threads.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <cstring>

#include "engine/time/Time.h"

namespace engine {

namespace {

struct KeyName {
    char text[InputState::kMaxKeyNameLength + 1] = {};
};

// A fixed set of key names (no allocation).
struct KeySet {
    KeyName names[InputState::kMaxKeys];
    int count = 0;

    int IndexOf(const char* name) const {
        for (int i = 0; i < count; ++i)
            if (std::strcmp(names[i].text, name) == 0) return i;
        return -1;
    }
    bool Contains(const char* name) const { return IndexOf(name) >= 0; }
    void Add(const char* name) {
        if (Contains(name) || count == InputState::kMaxKeys) return;
        const std::size_t n =
            std::min<std::size_t>(std::strlen(name), InputState::kMaxKeyNameLength);
        std::memcpy(names[count].text, name, n);
        names[count].text[n] = '\0';
        ++count;
    }
    void Remove(const char* name) {
        int i = IndexOf(name);
        if (i < 0) return;
        // Closing the gap keeps the names in the first count entries, the only ones IndexOf looks
        // at.
        for (int j = i + 1; j < count; ++j) names[j - 1] = names[j];
        --count;
    }
    void Clear() { count = 0; }
};

// Working record behind one published Touch. It adds what later reports need: the position at the
// frame's start and the report time from before it, against which movement is measured, and an end
// held back when it arrives in the frame the touch began.
struct TouchSlot {
    Touch touch;
    long long platformId = 0;  // the id the platform reported; touch.fingerId is the small index
    Vector2 frameStartPosition{};
    double lastReportTime = 0.0;
    double reportTimeBeforeFrame = 0.0;
    bool began = false;  // began during the current frame
    bool pendingEnd = false;
    TouchPhase pendingPhase = TouchPhase::Ended;
    Vector2 pendingPosition{};
};

struct State {
    int width = 1280;
    int height = 720;
    float dpi = 96.0f;

    bool frameBegun = false;
    std::uint64_t frame = 0;

    TouchSlot slots[InputState::kMaxTouches];
    Touch touches[InputState::kMaxTouches];  // the published list, rebuilt on change
    int touchCount = 0;

    bool held[InputState::kMouseButtons] = {};
    bool down[InputState::kMouseButtons] = {};
    bool up[InputState::kMouseButtons] = {};
    Vector2 mouse{};

    KeySet keysHeld;
    KeySet keysDown;
    KeySet keysUp;

    float wheel = 0.0f;
    InputListener* listener = nullptr;

    Screen::Resolution display{};
    Screen::ResolutionHandler resolutionHandler = nullptr;
};

State g;
const Touch kNoTouch{};

// Lower-cases a key name into a fixed buffer; over-long names are cut.
void Normalise(const char* name, char (&out)[InputState::kMaxKeyNameLength + 1]) {
    int i = 0;
    if (name)
        for (; name[i] && i < InputState::kMaxKeyNameLength; ++i) {
            char c = name[i];
            out[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        }
    out[i] = '\0';
}

Vector2 ToScreen(float x, float y) {
    // Flips y with the current height: at 720, window y 100 becomes 620. The height must therefore
    // be set before positions are fed.
    return {x, static_cast<float>(g.height) - y};
}

void Publish() {
    // Queries read g.touches, so a slot change stays invisible until this copy; list index and
    // slot index are the same.
    for (int i = 0; i < g.touchCount; ++i) g.touches[i] = g.slots[i].touch;
}

int SlotOf(long long platformId) {
    for (int i = 0; i < g.touchCount; ++i)
        if (g.slots[i].platformId == platformId) return i;
    return -1;
}

// Finger ids are small indices: the lowest one no current touch holds (the first finger down is 0,
// a second one 1, and a finger landing while only the second is down is 0 again).
long long FreeFingerId() {
    // Ends because few ids are in use: with n touches, one of 0 to n is free.
    for (long long id = 0;; ++id) {
        bool used = false;
        for (int i = 0; i < g.touchCount; ++i) used = used || g.slots[i].touch.fingerId == id;
        if (!used) return id;
    }
}

void RemoveSlot(int i) {
    for (int j = i + 1; j < g.touchCount; ++j) g.slots[j - 1] = g.slots[j];
    --g.touchCount;
}

bool ValidButton(int b) {
    return b >= 0 && b < InputState::kMouseButtons;
}

}  // namespace

int Screen::Width() {
    return g.width;
}
int Screen::Height() {
    return g.height;
}
float Screen::Dpi() {
    return g.dpi;
}

Screen::Resolution Screen::CurrentResolution() {
    if (g.display.width > 0 && g.display.height > 0) return g.display;
    return {g.width, g.height, 0};
}

void Screen::SetResolution(int width, int height, bool fullscreen) {
    if (width <= 0 || height <= 0) return;
    if (g.resolutionHandler)
        g.resolutionHandler(width, height, fullscreen);
    else
        InputState::SetScreen(width, height, g.dpi);
}

void Screen::SetDisplayResolution(const Resolution& resolution) {
    g.display = resolution;
}
void Screen::SetResolutionHandler(ResolutionHandler handler) {
    g.resolutionHandler = handler;
}

void InputState::SetScreen(int width, int height, float dpi) {
    g.width = width > 0 ? width : 1;
    g.height = height > 0 ? height : 1;
    g.dpi = dpi > 0.0f ? dpi : 0.0f;
}

void InputState::BeginFrame() {
    const std::uint64_t frame = Time::FrameCount();
    // frameBegun is needed because g.frame starts at 0, so a first frame numbered 0 would
    // otherwise look already begun.
    if (g.frameBegun && g.frame == frame) return;
    g.frameBegun = true;
    g.frame = frame;

    for (int b = 0; b < kMouseButtons; ++b) g.down[b] = g.up[b] = false;
    g.keysDown.Clear();
    g.keysUp.Clear();
    g.wheel = 0.0f;

    const double now = Time::RealTimeSinceStartup();
    for (int i = 0; i < g.touchCount;) {
        TouchSlot& s = g.slots[i];
        // An end stays visible until the next frame starts. RemoveSlot moves the next touch into
        // index i, so i is not advanced.
        if (s.touch.phase == TouchPhase::Ended || s.touch.phase == TouchPhase::Canceled) {
            RemoveSlot(i);
            continue;
        }
        s.began = false;
        s.frameStartPosition = s.touch.position;
        s.reportTimeBeforeFrame = s.lastReportTime;
        s.touch.deltaPosition = {};
        // Trace in screen pixels: a touch began at (100,200) and ended at (110,200) within one
        // frame. That frame shows Began at (100,200); this one shows Ended at (110,200) with a
        // delta of (10,0); the following BeginFrame removes the touch.
        if (s.pendingEnd) {
            // The end that arrived in the frame the touch began.
            s.pendingEnd = false;
            s.touch.phase = s.pendingPhase;
            s.touch.position = s.pendingPosition;
            s.touch.deltaPosition = s.pendingPosition - s.frameStartPosition;
            s.touch.deltaTime = static_cast<float>(now - s.lastReportTime);
            s.lastReportTime = now;
        } else {
            s.touch.phase = TouchPhase::Stationary;
            s.touch.deltaTime = static_cast<float>(now - s.lastReportTime);
        }
        ++i;
    }
    Publish();
}

void InputState::OnMouseButton(int button, bool down, float x, float y) {
    g.mouse = ToScreen(x, y);
    // Called before the button check and with the window position, so the listener also hears of
    // buttons that are not tracked here.
    if (g.listener) g.listener->OnMouseButton(button, down, x, y);
    if (!ValidButton(button)) return;
    // An edge needs a change of the held state, so a repeated press adds none. A fresh press and
    // its release within one frame leave both edges set and the button not held.
    if (down) {
        if (!g.held[button]) g.down[button] = true;
        g.held[button] = true;
    } else {
        if (g.held[button]) g.up[button] = true;
        g.held[button] = false;
    }
}

void InputState::OnMouseMove(float x, float y) {
    g.mouse = ToScreen(x, y);
    if (g.listener) g.listener->OnMouseMove(x, y);
}

void InputState::OnWheel(float dy) {
    g.wheel += dy * kWheelAxisPerNotch;
}

void InputState::OnKey(const char* name, bool down) {
    char key[kMaxKeyNameLength + 1];
    Normalise(name, key);
    // Normalise turns a null name into an empty one, so both are dropped here.
    if (key[0] == '\0') return;
    if (g.listener) g.listener->OnKey(key, down);
    if (down) {
        // Test before adding to keysHeld, or no press would count as new; repeats of a held key
        // give no second edge.
        if (!g.keysHeld.Contains(key)) g.keysDown.Add(key);
        g.keysHeld.Add(key);
    } else {
        if (g.keysHeld.Contains(key)) g.keysUp.Add(key);
        g.keysHeld.Remove(key);
    }
}

namespace {
// Updates the touch list; returns the touch's finger id, or -1 when the report was ignored.
long long FeedTouch(long long fingerId, int phase, float xPixels, float yPixels) {
    const double now = Time::RealTimeSinceStartup();
    const Vector2 p = ToScreen(xPixels, yPixels);
    int i = SlotOf(fingerId);

    if (phase == 0) {
        long long small = 0;
        if (i < 0) {
            if (g.touchCount == InputState::kMaxTouches) return -1;
            // Pick the id before touchCount grows, or the scan would also read the new slot's
            // leftover finger id.
            small = FreeFingerId();
            i = g.touchCount++;
        } else {
            small = g.slots[i].touch.fingerId;
        }
        TouchSlot& s = g.slots[i];
        // Clears whatever an earlier touch left in the slot. A repeated begin for a known finger
        // restarts it in place with the same small id.
        s = TouchSlot{};
        s.platformId = fingerId;
        s.touch.fingerId = small;
        s.touch.phase = TouchPhase::Began;
        s.touch.position = p;
        s.frameStartPosition = p;
        s.lastReportTime = s.reportTimeBeforeFrame = now;
        s.began = true;
        Publish();
        return small;
    }
    if (i < 0) return -1;  // a report for a finger we never saw begin
    TouchSlot& s = g.slots[i];
    if (s.touch.phase == TouchPhase::Ended || s.touch.phase == TouchPhase::Canceled) return -1;

    if (phase == 1) {
        if (s.pendingEnd) return -1;
        s.touch.position = p;
        if (!s.began) {
            s.touch.phase = TouchPhase::Moved;
            // Measured from the frame's start, so several moves add up: from x 100 to 104 and then
            // 109 gives 9, not 5.
            s.touch.deltaPosition = p - s.frameStartPosition;
            s.touch.deltaTime = static_cast<float>(now - s.reportTimeBeforeFrame);
        } else {
            // Moved in the frame it began: it stays Began at the new position.
            s.frameStartPosition = p;
        }
        s.lastReportTime = now;
    } else if (phase == 2 || phase == 3) {
        const TouchPhase endPhase = phase == 2 ? TouchPhase::Ended : TouchPhase::Canceled;
        // Ending now would hide Began from the game, so the end waits for the next BeginFrame.
        if (s.began) {
            s.pendingEnd = true;
            s.pendingPhase = endPhase;
            s.pendingPosition = p;
        } else {
            s.touch.phase = endPhase;
            s.touch.position = p;
            s.touch.deltaPosition = p - s.frameStartPosition;
            s.touch.deltaTime = static_cast<float>(now - s.reportTimeBeforeFrame);
            s.lastReportTime = now;
        }
    } else {
        return -1;
    }
    Publish();
    return s.touch.fingerId;
}
}  // namespace

void InputState::OnTouch(long long fingerId, int phase, float xPixels, float yPixels) {
    // Ignored reports return -1 and so never reach the pointer; unknown phases are among them,
    // which leaves only 2 and 3 for the last branch below.
    const long long finger = FeedTouch(fingerId, phase, xPixels, yPixels);
    // The first finger also drives the pointer and its primary button, so code that reads the
    // pointer works on a touch screen too.
    if (finger != 0 || !SimulateMouseWithTouches) return;
    // The button goes up at once even when the touch's own end is held back to the next frame.
    if (phase == 0)
        OnMouseButton(0, true, xPixels, yPixels);
    else if (phase == 1)
        OnMouseMove(xPixels, yPixels);
    else
        OnMouseButton(0, false, xPixels, yPixels);
}

void InputState::ReleaseAll() {
    for (int b = 0; b < kMouseButtons; ++b)
        if (g.held[b]) {
            g.held[b] = false;
            g.up[b] = true;
        }
    for (int i = 0; i < g.keysHeld.count; ++i) g.keysUp.Add(g.keysHeld.names[i].text);
    g.keysHeld.Clear();
    for (int i = 0; i < g.touchCount; ++i) {
        TouchSlot& s = g.slots[i];
        if (s.touch.phase == TouchPhase::Ended || s.touch.phase == TouchPhase::Canceled) continue;
        // Same delay as in FeedTouch: a touch begun this frame shows Began first and Canceled in
        // the next one.
        if (s.began) {
            s.pendingEnd = true;
            s.pendingPhase = TouchPhase::Canceled;
            s.pendingPosition = s.touch.position;
        } else {
            s.touch.phase = TouchPhase::Canceled;
        }
    }
    Publish();
}

int InputState::TouchCount() {
    return g.touchCount;
}

const Touch& InputState::GetTouch(int index) {
    if (index < 0 || index >= g.touchCount) return kNoTouch;
    // The result refers to the shared list, whose entries later touch reports and BeginFrame
    // overwrite; copy it to keep it.
    return g.touches[index];
}

const Touch* InputState::FindTouch(long long fingerId) {
    for (int i = 0; i < g.touchCount; ++i)
        if (g.touches[i].fingerId == fingerId) return &g.touches[i];
    return nullptr;
}

bool InputState::GetMouseButton(int button) {
    return ValidButton(button) && g.held[button];
}
bool InputState::GetMouseButtonDown(int button) {
    return ValidButton(button) && g.down[button];
}
bool InputState::GetMouseButtonUp(int button) {
    return ValidButton(button) && g.up[button];
}
Vector2 InputState::MousePosition() {
    return g.mouse;
}

bool InputState::GetKey(const char* name) {
    char key[kMaxKeyNameLength + 1];
    Normalise(name, key);
    return g.keysHeld.Contains(key);
}
bool InputState::GetKeyDown(const char* name) {
    char key[kMaxKeyNameLength + 1];
    Normalise(name, key);
    return g.keysDown.Contains(key);
}
bool InputState::GetKeyUp(const char* name) {
    char key[kMaxKeyNameLength + 1];
    Normalise(name, key);
    return g.keysUp.Contains(key);
}

float InputState::ScrollWheel() {
    return g.wheel;
}

void InputState::SetListener(InputListener* listener) {
    // Not owned: the listener must be removed before it is destroyed, as InputRecorder::Close
    // does.
    g.listener = listener;
}

void InputState::Reset() {
    // Also drops the listener and the resolution handler, and clears frameBegun so the next
    // BeginFrame takes effect.
    g = State{};
    SimulateMouseWithTouches = true;
}

}  // namespace engine
