#include "engine/audio/AudioClip.h"

#include <stdexcept>
#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples, int sampleRate)
    : _name(std::move(name)),
      _channels(channels),
      _sampleRate(sampleRate),
      _samples(std::move(samples)) {
    if (channels != 1 && channels != 2)
        throw std::invalid_argument("audio clip needs 1 or 2 channels");
    if (sampleRate <= 0) throw std::invalid_argument("audio clip needs a positive sample rate");
    _frames = static_cast<int>(_samples.size() / static_cast<std::size_t>(channels));
    _samples.resize(static_cast<std::size_t>(_frames) * static_cast<std::size_t>(channels));
    _ready.store(true, std::memory_order_release);
}

AudioClip::AudioClip(std::string name, int channels, int sampleRate)
    : _name(std::move(name)), _channels(channels), _sampleRate(sampleRate) {
    if (channels != 1 && channels != 2)
        throw std::invalid_argument("audio clip needs 1 or 2 channels");
    if (sampleRate <= 0) throw std::invalid_argument("audio clip needs a positive sample rate");
}

void AudioClip::Fill(std::vector<float> samples) {
    if (Ready()) throw std::logic_error("audio clip " + _name + " is filled already");
    _samples = std::move(samples);
    _frames = static_cast<int>(_samples.size() / static_cast<std::size_t>(_channels));
    _samples.resize(static_cast<std::size_t>(_frames) * static_cast<std::size_t>(_channels));
    _ready.store(true, std::memory_order_release);
}

}  // namespace engine
