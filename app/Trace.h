// Writes the trace: every event fired on any bus, and a sample of the run every 0.1 s of game time.
#pragma once

#include <cstdio>
#include <string>

#include "app/JsonLine.h"
#include "engine/core/FrameHooks.h"
#include "game/framework/Payload.h"

namespace game {
class EventManager;
}

class Trace : public engine::FrameHooks {
public:
    static constexpr double kSampleInterval = 0.1;

    // Opens the file; false with a message when it cannot be written.
    bool Open(const std::string& path, std::string& error);
    void Close();
    bool IsOpen() const { return _file != nullptr; }

    void OnFire(const game::EventManager& bus, int eventName, const game::Payload& data);
    void EndFrame() override;

    static void WritePayload(JsonLine& line, const game::Payload& data);

private:
    std::FILE* _file = nullptr;
    JsonLine _line;
    double _nextSample = 0.0;
};
