// Wiring of the --input and --record flags: one call each adds the player or the recorder to a
// frame loop.
#pragma once

#include <string>

#include "engine/input/InputScript.h"

namespace engine {

class FrameLoop;
class InputScriptPlayer;
class InputRecorder;

class InputScripting {
public:
    // Loads FILE and plays it from the loop's next frame on. On a bad script returns false with
    // one line "FILE:LINE: ..." in `error` (the app prints it and exits with status 2).
    static bool PlayScript(FrameLoop& loop, const std::string& path, std::string& error);
    // The same with a script loaded from `path` beforehand.
    static bool Play(FrameLoop& loop, InputScript script, const std::string& path,
                     std::string& error);
    // Records this session's input into FILE (created or truncated). False with one line on
    // failure, and when FILE is the script being played (either call may come first).
    static bool Record(FrameLoop& loop, const std::string& path, std::string& error);
    // Removes both from the loop and closes the recording; call before the loop goes away.
    // False when the recording could not be written completely.
    static bool Stop(FrameLoop& loop);

    static InputScriptPlayer* Player();
    static InputRecorder* Recorder();
};

}  // namespace engine
