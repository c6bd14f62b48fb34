#include "engine/input/InputScripting.h"

#include <memory>

#include "engine/input/InputRecorder.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/time/FrameLoop.h"

namespace engine {

namespace {
std::unique_ptr<InputScriptPlayer> g_player;
std::unique_ptr<InputRecorder> g_recorder;
}  // namespace

bool InputScripting::PlayScript(FrameLoop& loop, const std::string& path, std::string& error) {
    InputScript script;
    if (!InputScript::Load(path, script, error)) return false;
    if (g_player) loop.RemoveHooks(*g_player);
    g_player = std::make_unique<InputScriptPlayer>(std::move(script));
    loop.AddHooks(*g_player);
    return true;
}

bool InputScripting::Record(FrameLoop& loop, const std::string& path, std::string& error) {
    if (g_recorder) {
        loop.RemoveHooks(*g_recorder);
        g_recorder->Close();
    }
    auto recorder = std::make_unique<InputRecorder>();
    if (!recorder->Open(path, error)) return false;
    g_recorder = std::move(recorder);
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
        ok = g_recorder->Close();
        g_recorder.reset();
    }
    return ok;
}

InputScriptPlayer* InputScripting::Player() { return g_player.get(); }
InputRecorder* InputScripting::Recorder() { return g_recorder.get(); }

}  // namespace engine
