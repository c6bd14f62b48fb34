// The one output format of the game's audio: 48 kHz, stereo, float samples, 1 024-frame buffers.
#pragma once

namespace engine {

inline constexpr int kAudioSampleRate = 48000;
inline constexpr int kAudioChannels = 2;
inline constexpr int kAudioBufferFrames = 1024;

}  // namespace engine
