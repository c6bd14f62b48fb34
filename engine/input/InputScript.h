// A recorded input session: one timed pointer or key action a line (the --input / --record format).
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One line of a script. Pointer actions are the mouse pointer and its primary button at window
// pixels (origin top-left); key actions name a key as InputState does.
struct InputAction {
    enum class Kind { Down, Move, Up, Key, KeyDown, KeyUp };
    static constexpr int kMaxNameLength = 23;

    double time = 0.0;  // seconds of unscaled time
    Kind kind = Kind::Move;
    float x = 0.0f;
    float y = 0.0f;
    char name[kMaxNameLength + 1] = {};
    int line = 0;  // source line, for messages

    bool IsPointer() const { return kind == Kind::Down || kind == Kind::Move || kind == Kind::Up; }
};

// Text format, one action a line:  TIME ACTION [X Y]  |  TIME key|keydown|keyup NAME
// '#' starts a comment; blank lines are ignored; times never go backwards.
class InputScript {
public:
    // On failure returns false and sets `error` to one line "SOURCE:LINE: what is wrong".
    static bool Parse(std::string_view text, std::string_view sourceName, InputScript& out,
                      std::string& error);
    static bool Load(const std::string& path, InputScript& out, std::string& error);

    // Writes one action as a script line (with its newline).
    static void WriteLine(std::FILE* file, const InputAction& action);
    static const char* KindName(InputAction::Kind kind);

    const std::vector<InputAction>& Actions() const { return _actions; }
    std::vector<InputAction>& Actions() { return _actions; }

private:
    std::vector<InputAction> _actions;
};

}  // namespace engine
