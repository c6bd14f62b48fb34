#include "engine/audio/AudioSystem.h"

#include <string>

#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {

AudioSystem* AudioSystem::_current = nullptr;

AudioSystem::AudioSystem() {
    AudioMixer::SetCurrent(&_mixer);
    _current = this;
}

AudioSystem::~AudioSystem() {
    Shutdown();
    if (_current == this) _current = nullptr;
}

AudioSystem* AudioSystem::Current() {
    return _current;
}

void AudioSystem::Start(bool headless) {
    Shutdown();
    if (!headless) {
        std::string error;
        auto sdl = SdlAudioDevice::Open(_mixer, error);
        if (sdl) {
            _device = std::move(sdl);
            _null = false;
            Log::Info("audio: %s device, 48 kHz stereo, 1024-frame buffers", _device->Name());
            return;
        }
        Log::Warning("audio: no sound device (%s); the game runs on the null device",
                     error.c_str());
    }
    _device = std::make_unique<NullAudioDevice>(_mixer);
    _null = true;
}

void AudioSystem::Shutdown() {
    _device.reset();
}

void AudioSystem::EndFrame() {
    if (_device) _device->Pump(Time::UnscaledDeltaTime());
}

}  // namespace engine
