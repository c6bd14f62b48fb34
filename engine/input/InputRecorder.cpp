/*
 * Turns input callbacks into script lines on disk. While a file is open the object is InputState's
 * listener: button and key callbacks write at once, but a pointer move waits in _move until a key,
 * the end of the frame or Close writes it, or a newer move or primary-button action replaces it.
 * EndFrame flushes the stream, and a write failure stays latched until a later Open succeeds.
 */
#include "engine/input/InputRecorder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {

InputRecorder::~InputRecorder() {
    Close();
}

bool InputRecorder::Open(const std::string& path, std::string& error) {
    Close();
    _file = std::fopen(path.c_str(), "w");
    if (!_file) {
        error = path + ": cannot write the input recording: " + std::strerror(errno);
        return false;
    }
    _path = path;
    _failed = false;
    _error = 0;
    std::fprintf(_file, "# input recording: TIME ACTION [X Y], window pixels, unscaled seconds\n");
    InputState::SetListener(this);
    return true;
}

bool InputRecorder::Close() {
    if (!_file) return !_failed;
    // Must run while _file is set, because Write drops actions once it is null.
    FlushMove();
    InputState::SetListener(nullptr);
    // fclose writes out what is still buffered, so a full disk may only show up here.
    if (std::fclose(_file) != 0) Fail();
    _file = nullptr;
    return !_failed;
}

void InputRecorder::Write(const InputAction& action) {
    if (!_file) return;
    InputScript::WriteLine(_file, action);
    if (std::ferror(_file)) Fail();
    _wrote = true;
}

void InputRecorder::Fail() {
    // The first failure wins; EIO stands in for an errno of 0, so a failed recording never reports
    // 0.
    if (!_failed) _error = errno ? errno : EIO;
    _failed = true;
}

void InputRecorder::FlushMove() {
    if (!_hasMove) return;
    _hasMove = false;
    Write(_move);
}

void InputRecorder::EndFrame() {
    FlushMove();
    if (_file && _wrote) {
        // Keep what was played so far on disk even if the process is killed.
        if (std::fflush(_file) != 0) Fail();
        _wrote = false;
    }
}

void InputRecorder::OnMouseButton(int button, bool down, float x, float y) {
    if (button != 0) return;
    // A move earlier in the frame is superseded by the press position.
    _hasMove = false;
    InputAction a;
    a.time = Time::UnscaledTime();
    a.kind = down ? InputAction::Kind::Down : InputAction::Kind::Up;
    a.x = x;
    a.y = y;
    Write(a);
}

void InputRecorder::OnMouseMove(float x, float y) {
    _move.time = Time::UnscaledTime();
    _move.kind = InputAction::Kind::Move;
    _move.x = x;
    _move.y = y;
    _hasMove = true;
}

void InputRecorder::OnKey(const char* name, bool down) {
    // '#' would start a comment in the script; such a key cannot be written.
    if (!name || !name[0] || std::strchr(name, '#')) return;
    // The move happened before the key, so its line goes first.
    FlushMove();
    InputAction a;
    a.time = Time::UnscaledTime();
    a.kind = down ? InputAction::Kind::KeyDown : InputAction::Kind::KeyUp;
    const std::size_t n = std::min<std::size_t>(std::strlen(name), InputAction::kMaxNameLength);
    std::memcpy(a.name, name, n);
    a.name[n] = '\0';
    Write(a);
}

}  // namespace engine
