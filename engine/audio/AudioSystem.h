// The game's audio output: one mixer and the device that plays it, plugged into the frame loop.
// Headless, or without a usable sound device, the null device consumes buffers on the game clock.
#pragma once

#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/FrameHooks.h"

namespace engine {

class AudioSystem : public FrameHooks {
public:
    // The mixer becomes the one new audio sources attach to.
    AudioSystem();
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem* Current();

    // Opens the sound device, or the null device when `headless` or when none opens (one line).
    void Start(bool headless);
    void Shutdown();

    AudioMixer& Mixer() { return _mixer; }
    AudioDevice* Device() const { return _device.get(); }
    bool UsingNullDevice() const { return _null; }
    const char* DeviceName() const { return _device ? _device->Name() : "none"; }
    long long Underruns() const { return _device ? _device->Underruns() : 0; }

    // The null device mixes the buffers this frame's real time has filled.
    void EndFrame() override;

private:
    AudioMixer _mixer;
    std::unique_ptr<AudioDevice> _device;
    bool _null = true;
    static AudioSystem* _current;
};

}  // namespace engine
