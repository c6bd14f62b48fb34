// The sound card through SDL: 48 kHz stereo float, 1 024-frame buffers, the mixer run in SDL's
// callback. A callback whose mixing takes longer than its buffer lasts counts as an underrun.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace engine {

class AudioMixer;

class SdlAudioDevice : public AudioDevice {
public:
    // Null, with `error` set, when no device can be opened. A paused device pulls no buffers until
    // Resume (so it can be opened on another thread and handed over).
    static std::unique_ptr<SdlAudioDevice> Open(AudioMixer& mixer, std::string& error,
                                                bool paused = false);
    void Resume();
    ~SdlAudioDevice() override;

    const char* Name() const override { return _driver.c_str(); }
    long long Underruns() const override { return _underruns.load(std::memory_order_relaxed); }
    long long BuffersRendered() const override { return _buffers.load(std::memory_order_relaxed); }
    // Longest time one callback spent mixing, in microseconds.
    long long MaxCallbackMicros() const { return _maxMicros.load(std::memory_order_relaxed); }

private:
    SdlAudioDevice(AudioMixer& mixer) : _mixer(&mixer) {}
    static void Callback(void* user, std::uint8_t* stream, int length);

    AudioMixer* _mixer;
    std::uint32_t _device = 0;
    std::string _driver;
    double _bufferSeconds = 0.0;
    std::atomic<long long> _underruns{0};
    std::atomic<long long> _buffers{0};
    std::atomic<long long> _maxMicros{0};
};

}  // namespace engine
