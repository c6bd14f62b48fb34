#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/PcmBlocks.h"

using engine::AudioClip;
using engine::PcmBlocks;

namespace {

std::vector<std::int16_t> Unpack(const PcmBlocks& p) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(p.Frames() * p.Channels()));
    std::vector<std::int16_t> block(PcmBlocks::kBlockFrames * 2);
    for (int b = 0; b < p.Blocks(); ++b) {
        p.DecodeBlock(b, block.data());
        std::copy_n(
            block.data(), p.BlockFrames(b) * p.Channels(),
            out.data() + static_cast<std::ptrdiff_t>(b) * PcmBlocks::kBlockFrames * p.Channels());
    }
    return out;
}

struct Signal {
    std::string name;
    int channels;
    std::vector<std::int16_t> pcm;
    // The packed size must come below this share of the raw size (1 when no gain is expected).
    double packedAtMost;
};

std::vector<Signal> Signals() {
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> any(-32768, 32767);
    std::vector<Signal> s;
    auto add = [&](std::string name, int channels, int frames, double packedAtMost, auto f) {
        Signal sig{std::move(name), channels, {}, packedAtMost};
        for (int i = 0; i < frames; ++i)
            for (int c = 0; c < channels; ++c)
                sig.pcm.push_back(static_cast<std::int16_t>(f(i, c)));
        s.push_back(std::move(sig));
    };
    add("silence", 1, 3000, 0.1, [](int, int) { return 0; });
    add("tone", 1, 4000, 0.6, [](int i, int) { return std::lround(12000 * std::sin(0.03 * i)); });
    // Nearly the same on both sides: mid and side pack it best.
    add("centred stereo", 2, 3000, 0.5, [](int i, int c) {
        return std::lround(9000 * std::sin(0.02 * i) + (c ? 40 : -40) * std::sin(0.7 * i));
    });
    // White noise at full scale packs no smaller: it is kept as it stands, with little overhead.
    add("noise", 2, 1000, 1.02, [&](int, int) { return any(rng); });
    // Full-scale steps every frame and a lone click: the largest residuals and the escape code.
    add("extremes", 1, 700, 1.02, [](int i, int) { return i % 2 ? 32767 : -32768; });
    add("click in quiet", 2, 600, 0.5,
        [](int i, int c) { return i == 300 ? (c ? -32768 : 32767) : i % 3; });
    // Lengths around a block's edge.
    for (int frames : {1, 2, 3, 255, 256, 257})
        add("short " + std::to_string(frames), 2, frames, 2.0,
            [](int i, int c) { return 100 * i - 50 * c; });
    return s;
}

}  // namespace

TEST(PcmBlocks, EverySignalUnpacksExactlyAndPacksAsSmallAsExpected) {
    for (const Signal& sig : Signals()) {
        const int frames = static_cast<int>(sig.pcm.size()) / sig.channels;
        PcmBlocks p = PcmBlocks::Encode(sig.pcm.data(), frames, sig.channels);
        EXPECT_EQ(p.Frames(), frames) << sig.name;
        EXPECT_EQ(Unpack(p), sig.pcm) << sig.name;
        const double raw = 2.0 * static_cast<double>(sig.pcm.size());
        // Small clips carry the block index and the reader's spare bytes.
        EXPECT_LE(static_cast<double>(p.Bytes()), sig.packedAtMost * raw + 24.0) << sig.name;
    }
}

TEST(AudioClip, ReadsAnyStretchWrappedWhenLoopingAndSilentOutsideWhenNot) {
    // 700 frames: past two blocks, so stretches cross block edges and the loop's end.
    std::vector<float> samples;
    for (int i = 0; i < 700; ++i) {
        samples.push_back(static_cast<float>(i) / 1000.0f);
        samples.push_back(-static_cast<float>(i) / 1000.0f);
    }
    AudioClip clip("ramp", 2, samples);
    const std::vector<float> stored = clip.Samples();
    ASSERT_EQ(stored.size(), samples.size());
    auto frameAt = [&](long long f, int c) {
        return static_cast<std::int16_t>(
            std::lrint(stored[static_cast<std::size_t>(2 * f + c)] / AudioClip::kPcmScale));
    };
    struct Stretch {
        long long first;
        int count;
    };
    for (const Stretch& s : {Stretch{0, 700}, Stretch{250, 20}, Stretch{-30, 60}, Stretch{680, 50},
                             Stretch{-1500, 3000}}) {
        for (bool loop : {false, true}) {
            std::vector<std::int16_t> out(static_cast<std::size_t>(2 * s.count), 7);
            clip.Read(s.first, s.count, loop, out.data());
            for (int i = 0; i < s.count; ++i) {
                long long f = s.first + i;
                const bool inside = f >= 0 && f < 700;
                if (loop) f = ((f % 700) + 700) % 700;
                for (int c = 0; c < 2; ++c) {
                    const std::int16_t want = inside || loop ? frameAt(f, c) : 0;
                    ASSERT_EQ(out[static_cast<std::size_t>(2 * i + c)], want)
                        << "from " << s.first << " frame " << i << (loop ? " looping" : "");
                }
            }
        }
    }
    EXPECT_LT(clip.StoredBytes(), samples.size()) << "a ramp packs to well under 16 bits a sample";
}
