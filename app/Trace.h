// Writes the trace: every event fired on any bus, and a sample of the run every 0.1 s of game time.
#pragma once

#include <cstdio>
#include <string>

#include "app/JsonLine.h"
#include "engine/core/FrameHooks.h"
#include "game/framework/Payload.h"

namespace game {
class EventManager;
class Raft;
class Whale;
}  // namespace game

class Trace : public engine::FrameHooks {
public:
    static constexpr double kSampleInterval = 0.1;

    // The raft the samples carry; none writes it as null.
    const game::Raft* Raft = nullptr;
    // The whale whose presence the samples carry (none: never out).
    const game::Whale* Whale = nullptr;

    Trace() = default;
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;
    ~Trace() override { Close(); }

    // Opens the file; false with a message when it cannot be written.
    bool Open(const std::string& path, std::string& error);
    // Closes the file; a write that failed on the way, or at closing, leaves Failed() set.
    void Close();
    bool IsOpen() const { return _file != nullptr; }
    bool Failed() const { return _error != 0; }
    // The failure as one line naming the file and the system's reason.
    std::string Fault() const;

    void OnFire(const game::EventManager& bus, int eventName, const game::Payload& data);
    void EndFrame() override;

    static void WritePayload(JsonLine& line, const game::Payload& data);

private:
    void Write();

    std::FILE* _file = nullptr;
    std::string _path;
    int _error = 0;
    JsonLine _line;
    double _nextSample = 0.0;
};
