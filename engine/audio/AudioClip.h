// An immutable block of samples (mono or interleaved stereo, 48 kHz unless made at another rate)
// with a name, kept as 16-bit PCM; it may be made empty and filled once later, from another thread
// (a clip synthesised in the background).
#pragma once

#include <atomic>
#include <cstdint>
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
    // The same with the samples, and the channel count, of a clip made elsewhere (which is left
    // empty).
    void Fill(AudioClip&& made);
    bool Ready() const { return _ready.load(std::memory_order_acquire); }

    const std::string& Name() const { return _name; }
    int Channels() const { return _channels.load(std::memory_order_relaxed); }
    int SampleRate() const { return _sampleRate; }
    // Frames: one sample per channel (0 until ready).
    int Frames() const { return Ready() ? _frames : 0; }
    // Length in seconds.
    float Length() const { return static_cast<float>(Frames()) / static_cast<float>(_sampleRate); }
    // One 16-bit step as a float sample.
    static constexpr float kPcmScale = 1.0f / 32767.0f;
    // The 16-bit samples, interleaved; null until ready.
    const std::int16_t* Data() const { return Ready() ? _pcm.data() : nullptr; }
    std::size_t SampleCount() const { return Ready() ? _pcm.size() : 0; }
    // Sample i (interleaved) in [-1, 1]; i below SampleCount().
    float Sample(std::size_t i) const { return static_cast<float>(_pcm[i]) * kPcmScale; }
    // Every sample as a float (a copy; empty until ready).
    std::vector<float> Samples() const;

private:
    std::string _name;
    std::atomic<int> _channels;
    int _sampleRate;
    void Store(const std::vector<float>& samples);

    int _frames = 0;
    std::vector<std::int16_t> _pcm;
    std::atomic<bool> _ready{false};
};

}  // namespace engine
