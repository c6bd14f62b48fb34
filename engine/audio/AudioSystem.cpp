/*
 * Owns the mixer and hands it to one device at a time, which EndFrame pumps every frame. A
 * background open leaves its result in _opening, collected by EndFrame or Shutdown, so the worker
 * itself never touches _device or _null.
 */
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
    // A system constructed later may already have taken the slot, which must then stay.
    if (_current == this) _current = nullptr;
}

AudioSystem* AudioSystem::Current() {
    return _current;
}

void AudioSystem::Start(bool headless, DeviceOpen open) {
    Shutdown();
    if (!headless && open == DeviceOpen::InBackground) {
        _device = std::make_unique<NullAudioDevice>(_mixer);
        _null = true;
        _opening = std::async(std::launch::async, [this] {
            Opened o;
            o.device = SdlAudioDevice::Open(_mixer, o.error, true);
            return o;
        });
        return;
    }
    if (!headless) {
        Opened o;
        o.device = SdlAudioDevice::Open(_mixer, o.error, true);
        UseOpened(std::move(o));
        return;
    }
    _device = std::make_unique<NullAudioDevice>(_mixer);
    _null = true;
}

void AudioSystem::UseOpened(Opened opened) {
    if (opened.device) {
        // The null device stops first: the mixer is only ever run by one device at a time.
        _device.reset();
        opened.device->Resume();
        _device = std::move(opened.device);
        _null = false;
        Log::Info("audio: %s device, 48 kHz stereo, 1024-frame buffers", _device->Name());
        return;
    }
    Log::Warning("audio: no sound device (%s); the game runs on the null device",
                 opened.error.c_str());
    // After a background open the null device is already running and carries on; only a direct
    // open needs one here.
    if (!_device) _device = std::make_unique<NullAudioDevice>(_mixer);
    _null = true;
}

void AudioSystem::Shutdown() {
    if (_opening.valid()) {
        // get() blocks until the worker is done, so it cannot use _mixer after destruction; the
        // device it opened is dropped.
        Opened o = _opening.get();
        o.device.reset();
    }
    _device.reset();
}

void AudioSystem::EndFrame() {
    // The zero wait only polls, and get() empties the future, so each open is handed over once.
    if (_opening.valid() && _opening.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        UseOpened(_opening.get());
    if (_device) _device->Pump(Time::UnscaledDeltaTime());
}

}  // namespace engine
