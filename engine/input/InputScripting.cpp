/*
 * Owns at most one script player and one recorder for the process and hooks them into a frame
 * loop. Their paths are kept beside them so that neither is started on the file the other uses.
 * Play, Record and Stop take an object off the loop before they replace or destroy it.
 */
#include "engine/input/InputScripting.h"

#include <memory>
#include <utility>

#include "engine/core/FrameLoop.h"
#include "engine/core/OutputPath.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScriptPlayer.h"

namespace engine {

namespace {
std::unique_ptr<InputScriptPlayer> g_player;
std::unique_ptr<InputRecorder> g_recorder;
std::string g_playerPath;
std::string g_recorderPath;

bool SameFile(const std::string& a, const std::string& b) {
    return OutputPath::Same(a, b);
}
}  // namespace

bool InputScripting::PlayScript(FrameLoop& loop, const std::string& path, std::string& error) {
    // Checked before loading, because opening the recording has already truncated that file.
    if (SameFile(path, g_recorderPath)) {
        error = path + ": the input script is also the file being recorded";
        return false;
    }
    InputScript script;
    if (!InputScript::Load(path, script, error)) return false;
    return Play(loop, std::move(script), path, error);
}

bool InputScripting::Play(FrameLoop& loop, InputScript script, const std::string& path,
                          std::string& error) {
    // Repeated here for callers that bring a script they loaded themselves.
    if (SameFile(path, g_recorderPath)) {
        error = path + ": the input script is also the file being recorded";
        return false;
    }
    if (g_player) loop.RemoveHooks(*g_player);
    g_player = std::make_unique<InputScriptPlayer>(std::move(script));
    g_playerPath = path;
    loop.AddHooks(*g_player);
    return true;
}

bool InputScripting::Record(FrameLoop& loop, const std::string& path, std::string& error) {
    // Recording over the script being played would destroy it.
    if (SameFile(path, g_playerPath)) {
        error = path + ": will not record over the input script being played";
        return false;
    }
    if (g_recorder) {
        loop.RemoveHooks(*g_recorder);
        // Closing now matters: otherwise the old recorder's destructor, run when g_recorder is
        // reassigned below, would remove the listener that the new one has just set.
        g_recorder->Close();
    }
    auto recorder = std::make_unique<InputRecorder>();
    if (!recorder->Open(path, error)) return false;
    g_recorder = std::move(recorder);
    g_recorderPath = path;
    loop.AddHooks(*g_recorder);
    return true;
}

bool InputScripting::Stop(FrameLoop& loop) {
    bool ok = true;
    if (g_player) {
        loop.RemoveHooks(*g_player);
        g_player.reset();
    }
    if (g_recorder) {
        loop.RemoveHooks(*g_recorder);
        // Take the result before reset, since the destructor's own Close discards it.
        ok = g_recorder->Close();
        g_recorder.reset();
    }
    g_playerPath.clear();
    g_recorderPath.clear();
    return ok;
}

InputScriptPlayer* InputScripting::Player() {
    return g_player.get();
}
InputRecorder* InputScripting::Recorder() {
    return g_recorder.get();
}

}  // namespace engine
