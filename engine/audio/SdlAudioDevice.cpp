/*
 * Opens an SDL output that pulls its sound from the mixer and measures how long each pull takes.
 * Open starts SDL's audio subsystem, opens the device with the new object as callback data, and
 * starts playback unless asked to stay paused. From then on SDL calls Callback on its own thread,
 * and the counters it updates are atomics so other threads can read them. The mixer is held by
 * plain pointer and must outlive the device.
 */
#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

namespace {

// Sound libraries probed by SDL print their own complaints when there is no sound card; the game
// reports the outcome itself in one line, so their chatter is kept off the terminal meanwhile.
class QuietStderr {
public:
    QuietStderr() {
        // Flushed before the switch, so text already buffered still reaches the real stderr.
        std::fflush(stderr);
        _saved = ::dup(STDERR_FILENO);
        int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (_saved >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (_saved >= 0) {
            ::dup2(_saved, STDERR_FILENO);
            ::close(_saved);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int _saved = -1;
};

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(AudioMixer& mixer, std::string& error,
                                                     bool paused) {
    // Declared first, so it is destroyed last and stderr stays redirected on every return path.
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(mixer));
    SDL_AudioSpec want{};
    want.freq = kAudioSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = kAudioChannels;
    want.samples = kAudioBufferFrames;
    want.callback = &SdlAudioDevice::Callback;
    // The object lives on the heap, so this pointer stays valid when the unique_ptr is moved to
    // the caller.
    want.userdata = device.get();
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants.
    device->_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device->_device == 0) {
        error = SDL_GetError();
        // The destructor skips its cleanup when _device is 0, so the subsystem is released here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    device->_driver = driver ? driver : "sdl";
    device->_bufferSeconds = static_cast<double>(kAudioBufferFrames) / kAudioSampleRate;
    if (!paused) device->Resume();
    return device;
}

void SdlAudioDevice::Resume() {
    SDL_PauseAudioDevice(_device, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
    if (_device != 0) {
        // Closing ends the callbacks, so none can run on a destroyed object.
        SDL_CloseAudioDevice(_device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioDevice::Callback(void* user, std::uint8_t* stream, int length) {
    auto* self = static_cast<SdlAudioDevice*>(user);
    const std::uint64_t start = SDL_GetPerformanceCounter();
    int frames = length / static_cast<int>(sizeof(float) * kAudioChannels);
    self->_mixer->Render(reinterpret_cast<float*>(stream), frames);
    const std::uint64_t end = SDL_GetPerformanceCounter();
    double seconds =
        static_cast<double>(end - start) / static_cast<double>(SDL_GetPerformanceFrequency());
    long long micros = static_cast<long long>(seconds * 1e6);
    // A separate load and store is enough because only the callback writes this value.
    if (micros > self->_maxMicros.load(std::memory_order_relaxed))
        self->_maxMicros.store(micros, std::memory_order_relaxed);
    // The time the buffer lasts: 1024 frames at 48 kHz give about 21.3 ms.
    double budget = static_cast<double>(frames) / kAudioSampleRate;
    if (seconds > budget) self->_underruns.fetch_add(1, std::memory_order_relaxed);
    self->_buffers.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace engine
