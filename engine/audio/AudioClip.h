// An immutable block of 48 kHz float samples (mono or interleaved stereo) with a name.
#pragma once

#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    AudioClip(std::string name, int channels, std::vector<float> samples, int sampleRate = 48000);

    const std::string& Name() const { return _name; }
    int Channels() const { return _channels; }
    int SampleRate() const { return _sampleRate; }
    // Frames: one sample per channel.
    int Frames() const { return _frames; }
    // Length in seconds.
    float Length() const { return static_cast<float>(_frames) / static_cast<float>(_sampleRate); }
    const float* Data() const { return _samples.data(); }
    const std::vector<float>& Samples() const { return _samples; }

private:
    std::string _name;
    int _channels;
    int _sampleRate;
    int _frames;
    std::vector<float> _samples;
};

}  // namespace engine
