#include "engine/audio/NullAudioDevice.h"

#include "engine/audio/AudioMixer.h"

namespace engine {

void NullAudioDevice::Pump(float unscaledDeltaTime) {
    if (!(unscaledDeltaTime > 0.0f)) return;
    _pendingFrames += static_cast<double>(unscaledDeltaTime) * kAudioSampleRate;
    while (_pendingFrames >= kAudioBufferFrames) {
        _mixer->Render(_buffer.data(), kAudioBufferFrames);
        if (_sink) _sink(_buffer.data(), kAudioBufferFrames, _sinkUser);
        _pendingFrames -= kAudioBufferFrames;
        ++_buffers;
    }
}

}  // namespace engine
