#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples, int sampleRate)
    : _name(std::move(name)), _channels(channels), _sampleRate(sampleRate) {
    if (channels != 1 && channels != 2)
        throw std::invalid_argument("audio clip needs 1 or 2 channels");
    if (sampleRate <= 0) throw std::invalid_argument("audio clip needs a positive sample rate");
    Store(samples);
    _ready.store(true, std::memory_order_release);
}

void AudioClip::Store(const std::vector<float>& samples) {
    const std::size_t channels = static_cast<std::size_t>(Channels());
    _frames = static_cast<int>(samples.size() / channels);
    _pcm.resize(static_cast<std::size_t>(_frames) * channels);
    for (std::size_t i = 0; i < _pcm.size(); ++i) {
        const float s = samples[i];
        const float c = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        _pcm[i] = static_cast<std::int16_t>(std::lrint(c * 32767.0f));
    }
}

std::vector<float> AudioClip::Samples() const {
    std::vector<float> out(SampleCount());
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = Sample(i);
    return out;
}

AudioClip::AudioClip(std::string name, int channels, int sampleRate)
    : _name(std::move(name)), _channels(channels), _sampleRate(sampleRate) {
    if (channels != 1 && channels != 2)
        throw std::invalid_argument("audio clip needs 1 or 2 channels");
    if (sampleRate <= 0) throw std::invalid_argument("audio clip needs a positive sample rate");
}

void AudioClip::Fill(AudioClip&& made) {
    if (Ready()) throw std::logic_error("audio clip " + _name + " is filled already");
    if (!made.Ready()) throw std::logic_error("audio clip " + made._name + " is not made yet");
    // The rate is read by other threads at any time: it must match, not change.
    if (made._sampleRate != _sampleRate)
        throw std::logic_error("audio clip " + made._name + " has another sample rate");
    _channels.store(made.Channels(), std::memory_order_relaxed);
    _frames = made._frames;
    _pcm = std::move(made._pcm);
    made._frames = 0;
    made._pcm.clear();
    _ready.store(true, std::memory_order_release);
}

void AudioClip::Fill(std::vector<float> samples) {
    if (Ready()) throw std::logic_error("audio clip " + _name + " is filled already");
    Store(samples);
    _ready.store(true, std::memory_order_release);
}

}  // namespace engine
