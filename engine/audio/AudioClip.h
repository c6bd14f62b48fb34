// An immutable block of samples (mono or interleaved stereo, 48 kHz unless made at another rate)
// with a name, kept as 16-bit PCM packed without loss; it may be made empty and filled once later,
// from another thread (a clip synthesised in the background).
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/PcmBlocks.h"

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
    std::size_t SampleCount() const {
        return static_cast<std::size_t>(Frames()) * static_cast<std::size_t>(Channels());
    }
    // Count frames of 16-bit samples, interleaved, from frame first on, into out. Frames before
    // the start or past the end read as the clip repeated when loop is set, as silence when not;
    // all of it is silence until the clip is ready.
    void Read(long long first, int count, bool loop, std::int16_t* out) const;
    // Sample i (interleaved) in [-1, 1]; i below SampleCount(). Unpacks a block: for tools and
    // tests, not for playing.
    float Sample(std::size_t i) const;
    // Every sample as a float (a copy; empty until ready).
    std::vector<float> Samples() const;
    // The bytes the samples take, packed.
    std::size_t StoredBytes() const { return Ready() ? _blocks.Bytes() : 0; }

private:
    std::string _name;
    std::atomic<int> _channels;
    int _sampleRate;
    void Store(const std::vector<float>& samples);

    int _frames = 0;
    PcmBlocks _blocks;
    std::atomic<bool> _ready{false};
};

}  // namespace engine
