// The game's audio output: one mixer and the device that plays it, plugged into the frame loop.
// Headless, or without a usable sound device, the null device consumes buffers on the game clock.
#pragma once

#include <future>
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SdlAudioDevice.h"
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

    // When the sound device is opened: before Start returns, or on a worker thread (sound drivers
    // can take a tenth of a second to probe) while the null device stands in; the frame that finds
    // it open hands the mixer over.
    enum class DeviceOpen { Now, InBackground };
    // Opens the sound device, or the null device when `headless` or when none opens (one line).
    void Start(bool headless, DeviceOpen open = DeviceOpen::Now);
    // A device still being opened in the background.
    bool DeviceOpening() const { return _opening.valid(); }
    void Shutdown();

    AudioMixer& Mixer() { return _mixer; }
    AudioDevice* Device() const { return _device.get(); }
    bool UsingNullDevice() const { return _null; }
    const char* DeviceName() const { return _device ? _device->Name() : "none"; }
    long long Underruns() const { return _device ? _device->Underruns() : 0; }

    // The null device mixes the buffers this frame's real time has filled; a device opened in the
    // background takes over here.
    void EndFrame() override;

private:
    struct Opened {
        std::unique_ptr<SdlAudioDevice> device;  // opened paused
        std::string error;
    };
    void UseOpened(Opened opened);
    std::future<Opened> _opening;
    AudioMixer _mixer;
    std::unique_ptr<AudioDevice> _device;
    bool _null = true;
    static AudioSystem* _current;
};

}  // namespace engine
