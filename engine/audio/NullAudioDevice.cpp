#include "engine/audio/NullAudioDevice.h"

#include "engine/audio/AudioMixer.h"

namespace engine {

void NullAudioDevice::Pump(float unscaledDeltaTime) {
    if (!(unscaledDeltaTime > 0.0f)) return;
    _pendingFrames += static_cast<double>(unscaledDeltaTime) * kAudioSampleRate;
    while (_pendingFrames >= kAudioBufferFrames) {
        // Without a sink nobody hears the buffer: the voices only move on.
        if (_sink) {
            _mixer->Render(_buffer.data(), kAudioBufferFrames);
            _sink(_buffer.data(), kAudioBufferFrames, _sinkUser);
        } else {
            _mixer->Advance(kAudioBufferFrames);
        }
        _pendingFrames -= kAudioBufferFrames;
        ++_buffers;
    }
}

}  // namespace engine
