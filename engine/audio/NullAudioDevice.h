// A device without sound hardware: it consumes the mixer's 1 024-frame buffers as the game clock
// advances (mixing them only when a sink listens), so that voices start, run out and report
// positions exactly as with a sound card.
#pragma once

#include <array>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioFormat.h"

namespace engine {

class AudioMixer;

class NullAudioDevice : public AudioDevice {
public:
    using Sink = void (*)(const float* interleaved, int frames, void* user);

    explicit NullAudioDevice(AudioMixer& mixer) : _mixer(&mixer) {}

    const char* Name() const override { return "null"; }
    void Pump(float unscaledDeltaTime) override;
    long long Underruns() const override { return 0; }
    long long BuffersRendered() const override { return _buffers; }
    // Receives every rendered buffer (tests, recordings); null to discard them.
    void SetSink(Sink sink, void* user) {
        _sink = sink;
        _sinkUser = user;
    }

private:
    AudioMixer* _mixer;
    double _pendingFrames = 0.0;
    long long _buffers = 0;
    Sink _sink = nullptr;
    void* _sinkUser = nullptr;
    std::array<float, kAudioBufferFrames * kAudioChannels> _buffer{};
};

}  // namespace engine
