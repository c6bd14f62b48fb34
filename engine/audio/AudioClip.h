// An immutable block of 48 kHz float samples (mono or interleaved stereo) with a name; it may be
// made empty and filled once later, from another thread (a clip synthesised in the background).
#pragma once

#include <atomic>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    AudioClip(std::string name, int channels, std::vector<float> samples, int sampleRate = 48000);
    // A clip whose samples come later through Fill; until then it reads as empty.
    AudioClip(std::string name, int channels, int sampleRate = 48000);

    // Gives a clip made without samples its samples (once; the channel count must match). Safe
    // while other threads read the clip: they see it empty until it is ready.
    void Fill(std::vector<float> samples);
    bool Ready() const { return _ready.load(std::memory_order_acquire); }

    const std::string& Name() const { return _name; }
    int Channels() const { return _channels; }
    int SampleRate() const { return _sampleRate; }
    // Frames: one sample per channel (0 until ready).
    int Frames() const { return Ready() ? _frames : 0; }
    // Length in seconds.
    float Length() const { return static_cast<float>(Frames()) / static_cast<float>(_sampleRate); }
    // Null until ready.
    const float* Data() const { return Ready() ? _samples.data() : nullptr; }
    // Empty until ready.
    const std::vector<float>& Samples() const { return Ready() ? _samples : _none; }

private:
    std::string _name;
    int _channels;
    int _sampleRate;
    int _frames = 0;
    std::vector<float> _samples;
    std::atomic<bool> _ready{false};
    static inline const std::vector<float> _none{};
};

}  // namespace engine
