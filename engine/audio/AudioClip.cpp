/*
 * Converts float samples to packed 16-bit blocks and unpacks any range of them on request. A clip
 * is either stored whole by its constructor or made empty and given its samples later by Fill. In
 * both cases the ready flag is set last, with release order, and readers test it with acquire
 * order, so they see either no frames or finished data. That flag is not a lock: calls to Fill on
 * one clip must not overlap.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples, int sampleRate)
    : _name(std::move(name)), _channels(channels), _sampleRate(sampleRate) {
    // Must precede Store, which divides by the channel count.
    if (channels != 1 && channels != 2)
        throw std::invalid_argument("audio clip needs 1 or 2 channels");
    if (sampleRate <= 0) throw std::invalid_argument("audio clip needs a positive sample rate");
    Store(samples);
    _ready.store(true, std::memory_order_release);
}

void AudioClip::Store(const std::vector<float>& samples) {
    const std::size_t channels = static_cast<std::size_t>(Channels());
    // An incomplete last frame is dropped: 5 stereo samples give 2 frames, and the fifth sample is
    // ignored.
    _frames = static_cast<int>(samples.size() / channels);
    std::vector<std::int16_t> pcm(static_cast<std::size_t>(_frames) * channels);
    for (std::size_t i = 0; i < pcm.size(); ++i) {
        const float s = samples[i];
        // NaN and infinities become silence. Clamping before scaling keeps the result within 16
        // bits: 1.5 is stored as 32767 and -1 as -32767.
        const float c = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        pcm[i] = static_cast<std::int16_t>(std::lrint(c * 32767.0f));
    }
    _blocks = PcmBlocks::Encode(pcm.data(), _frames, static_cast<int>(channels));
}

// Each pass of the loop writes one run of frames, either silence, a whole block or part of a
// block, and advances i by its length. The caller provides room for count times the channel count
// in out.
void AudioClip::Read(long long first, int count, bool loop, std::int16_t* out) const {
    const int channels = Channels();
    const long long frames = Frames();
    if (count <= 0) return;
    // Also covers a clip that is not ready, whose blocks must not be touched yet, and keeps the
    // modulo below from dividing by zero.
    if (frames <= 0) {
        std::fill(out, out + static_cast<std::ptrdiff_t>(count) * channels, std::int16_t{0});
        return;
    }
    std::array<std::int16_t, PcmBlocks::kBlockFrames * 2> block;
    int decoded = -1;
    for (int i = 0; i < count;) {
        long long f = first + i;
        std::int16_t* to = out + static_cast<std::ptrdiff_t>(i) * channels;
        if (f < 0 || f >= frames) {
            if (!loop) {
                // Before the start, silence lasts only until frame 0: first -3 with count 10 gives
                // 3 silent frames, then 7 from the clip. Past the end, all that remains is silent.
                const long long gap = f < 0 ? std::min<long long>(count - i, -f) : count - i;
                std::fill(to, to + gap * channels, std::int16_t{0});
                i += static_cast<int>(gap);
                continue;
            }
            // The remainder of a negative number is negative or zero in C++, hence the second
            // step: with 100 frames, -1 gives -1, then 99.
            f = ((f % frames) + frames) % frames;
        }
        const int b = static_cast<int>(f / PcmBlocks::kBlockFrames);
        const int at = static_cast<int>(f % PcmBlocks::kBlockFrames);
        // The block must fit in what is left of the request, or decoding straight into out would
        // write past its end.
        if (at == 0 && _blocks.BlockFrames(b) <= count - i) {
            // A whole block: unpacked where it goes.
            _blocks.DecodeBlock(b, to);
            i += _blocks.BlockFrames(b);
            continue;
        }
        // A looped read can return to the block it has just unpacked, as when a one-block clip of
        // 100 frames is read from frame 50 for 100 frames.
        if (b != decoded) {
            _blocks.DecodeBlock(b, block.data());
            decoded = b;
        }
        const int take = std::min(_blocks.BlockFrames(b) - at, count - i);
        std::copy_n(block.data() + static_cast<std::ptrdiff_t>(at) * channels, take * channels, to);
        i += take;
    }
}

float AudioClip::Sample(std::size_t i) const {
    std::int16_t frame[2];
    const int channels = Channels();
    // For stereo, sample 5 is frame 2, second channel.
    Read(static_cast<long long>(i) / channels, 1, false, frame);
    return static_cast<float>(frame[i % static_cast<std::size_t>(channels)]) * kPcmScale;
}

std::vector<float> AudioClip::Samples() const {
    std::vector<std::int16_t> pcm(SampleCount());
    Read(0, Frames(), false, pcm.data());
    std::vector<float> out(pcm.size());
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<float>(pcm[i]) * kPcmScale;
    return out;
}

AudioClip::AudioClip(std::string name, int channels, int sampleRate)
    : _name(std::move(name)), _channels(channels), _sampleRate(sampleRate) {
    if (channels != 1 && channels != 2)
        throw std::invalid_argument("audio clip needs 1 or 2 channels");
    if (sampleRate <= 0) throw std::invalid_argument("audio clip needs a positive sample rate");
}

void AudioClip::Fill(AudioClip&& made) {
    // All checks come before the first change, so a throw leaves both clips untouched.
    if (Ready()) throw std::logic_error("audio clip " + _name + " is filled already");
    if (!made.Ready()) throw std::logic_error("audio clip " + made._name + " is not made yet");
    // The rate is read by other threads at any time: it must match, not change.
    if (made._sampleRate != _sampleRate)
        throw std::logic_error("audio clip " + made._name + " has another sample rate");
    _channels.store(made.Channels(), std::memory_order_relaxed);
    _frames = made._frames;
    _blocks = std::move(made._blocks);
    // Moving does not reset a plain int, so the count is cleared by hand to match the emptied
    // blocks.
    made._frames = 0;
    made._blocks = PcmBlocks{};
    _ready.store(true, std::memory_order_release);
}

void AudioClip::Fill(std::vector<float> samples) {
    if (Ready()) throw std::logic_error("audio clip " + _name + " is filled already");
    // The samples are split by this clip's own channel count. If storing throws, the clip stays
    // unready and reads as empty.
    Store(samples);
    _ready.store(true, std::memory_order_release);
}

}  // namespace engine
