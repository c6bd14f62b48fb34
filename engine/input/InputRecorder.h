// Writes the session's pointer and key input as an input script that the player replays
// identically.
#pragma once

#include <cstdio>
#include <string>

#include "engine/core/FrameHooks.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputState.h"

namespace engine {

// Records what reaches the input state: the primary button (down/up), pointer moves (the last one
// of each frame), and keys (keydown/keyup). Times are the unscaled time at the frame's start.
class InputRecorder : public FrameHooks, public InputListener {
public:
    InputRecorder() = default;
    ~InputRecorder() override;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Creates or truncates the file and starts listening. False with a one-line error on failure.
    bool Open(const std::string& path, std::string& error);
    // Writes what is pending, stops listening and closes the file. False when a write failed
    // (the caller reports it).
    bool Close();
    bool IsOpen() const { return _file != nullptr; }
    bool Failed() const { return _failed; }
    // The system's error number of the first failed write (0 while none failed).
    int Error() const { return _error; }

    void EndFrame() override;

    void OnMouseButton(int button, bool down, float x, float y) override;
    void OnMouseMove(float x, float y) override;
    void OnKey(const char* name, bool down) override;

private:
    void Write(const InputAction& action);
    void FlushMove();
    void Fail();

    std::FILE* _file = nullptr;
    std::string _path;
    bool _failed = false;
    int _error = 0;
    bool _wrote = false;
    bool _hasMove = false;
    InputAction _move;
};

}  // namespace engine
