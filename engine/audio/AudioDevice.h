// Where the mixer's buffers go: a sound card through SDL, or the null device on the game clock.
#pragma once

namespace engine {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual const char* Name() const = 0;
    // Called once per rendered frame with the frame's real duration.
    virtual void Pump(float /*unscaledDeltaTime*/) {}
    // Buffers the device asked for that were not ready in time.
    virtual long long Underruns() const = 0;
    virtual long long BuffersRendered() const = 0;
};

}  // namespace engine
