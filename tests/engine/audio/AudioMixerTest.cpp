/*
 * Checks the mixer by playing generated clips through it and measuring the samples it renders. A
 * test takes a voice, sets its group, pitch or gains, starts it with VoicePlay and then renders;
 * each Render call continues the stream where the last one ended. Gain and cutoff changes glide,
 * so level tests render and discard a stretch before measuring. Constant signals reveal gains and
 * end points, while tones reveal filtering and pitch. The last tests cover clips stored at half
 * the output rate and the filter that halves a rate.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "app/AllocCounter.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/Decibels.h"
#include "engine/audio/Resampling.h"

using engine::AudioClip;
using engine::AudioMixer;

namespace {

// Turns seconds into frames for the clips and for RenderFor, so it has to equal the mixer's output
// rate; otherwise the expected positions and frequencies would all shift.
constexpr float kRate = 48000.0f;
constexpr float kPi = 3.14159265358979f;

// Clips keep 16-bit samples: a level comes back within one step.
constexpr float kPcmStep = 1.0f / 32767.0f;

std::unique_ptr<AudioClip> Tone(float hz, float seconds, float amplitude = 0.5f) {
    std::vector<float> s(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = amplitude * std::sin(2.0f * kPi * hz * static_cast<float>(i) / kRate);
    return std::make_unique<AudioClip>("tone", 1, std::move(s));
}

// A flat signal lets a gain be read from a single output sample, whatever its position.
std::unique_ptr<AudioClip> Constant(float value, float seconds) {
    return std::make_unique<AudioClip>(
        "dc", 1, std::vector<float>(static_cast<std::size_t>(seconds * kRate), value));
}

// Renders `seconds` and returns the interleaved output.
std::vector<float> RenderFor(AudioMixer& m, float seconds) {
    // Two floats per frame, left then right. The buffer is allocated on each call, which is why
    // the allocation test renders into one of its own.
    std::vector<float> out(static_cast<std::size_t>(seconds * kRate) * 2);
    m.Render(out.data(), static_cast<int>(out.size() / 2));
    return out;
}

// Left samples sit at the even indices. The sum is kept in double so that thousands of small
// squares do not lose precision; skipFrames must stay below the frame count, since n is the
// divisor.
float RmsLeft(const std::vector<float>& out, std::size_t skipFrames) {
    double sum = 0.0;
    std::size_t n = 0;
    for (std::size_t i = skipFrames; i < out.size() / 2; ++i, ++n) sum += out[2 * i] * out[2 * i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(n)));
}

// Level of a tone through the world group with the given cutoff, relative to the dry tone, in dB.
float WorldLossDb(float toneHz, float cutoff) {
    auto clip = Tone(toneHz, 1.0f);
    AudioMixer m;
    // EXPECT and not ASSERT, because ASSERT returns without a value and so does not compile in a
    // function that returns float.
    EXPECT_TRUE(m.SetFloat("WorldLowpassCutoffFrequency", cutoff));
    int v = m.AcquireVoice();
    m.VoiceSetGroup(v, AudioMixer::kWorld);
    m.VoicePlay(v, clip.get(), 0.0, true);
    // Let the cutoff glide settle and the filter ring in before measuring.
    RenderFor(m, 0.5f);
    float wet = RmsLeft(RenderFor(m, 0.25f), 0);
    // The dry RMS is 0.5 / 1.414 = 0.354, so a wet level of 0.0354 comes out as -20 dB.
    return engine::Decibels::FromGain(wet / (0.5f / std::sqrt(2.0f)));
}

}  // namespace

TEST(AudioMixer, ExposesExactlyTheGameParameters) {
    AudioMixer m;
    for (const char* name :
         {"MusicVolume", "UIVolume", "WorldVolume", "WorldLowpassCutoffFrequency"}) {
        // 123 lies outside any sensible volume, yet it must read back unchanged: a parameter is
        // stored as given and not clamped.
        EXPECT_TRUE(m.SetFloat(name, 123.0f)) << name;
        float v = 0.0f;
        EXPECT_TRUE(m.GetFloat(name, v)) << name;
        EXPECT_FLOAT_EQ(v, 123.0f) << name;
    }
    float v = 7.0f;
    EXPECT_FALSE(m.SetFloat("MasterVolume", 1.0f));
    EXPECT_FALSE(m.GetFloat("musicvolume", v));
    EXPECT_FALSE(m.SetFloat("MusicVolume", NAN));
    // The failed GetFloat above left its output argument alone. Names are matched with case, and a
    // NaN is refused before it could spread into the gains.
    EXPECT_FLOAT_EQ(v, 7.0f);
    EXPECT_EQ(m.FindGroup("World"), &m.World());
    EXPECT_EQ(m.FindGroup("UI"), &m.Interface());
    EXPECT_EQ(m.FindGroup("Music"), &m.Music());
    EXPECT_EQ(m.FindGroup("Nope"), nullptr);
}

TEST(AudioMixer, LowPassOnTheWorldGroup) {
    // 8 kHz is four octaves above a 500 Hz cutoff; 200 Hz is well inside the pass band.
    EXPECT_LE(WorldLossDb(8000.0f, 500.0f), -20.0f);
    // The two bounds on the pass band go together: at most 1 dB lost, and at most 0.2 dB of lift
    // from resonance near the cutoff.
    EXPECT_GE(WorldLossDb(200.0f, 500.0f), -1.0f);
    EXPECT_LE(WorldLossDb(200.0f, 500.0f), 0.2f);
}

TEST(AudioMixer, CutoffAtMaximumLeavesTheSignalUnchanged) {
    auto clip = Tone(9000.0f, 0.5f, 0.3f);
    AudioMixer m;
    // At the maximum the filter must step aside entirely, since even a wide-open one would alter
    // the samples slightly.
    ASSERT_TRUE(m.SetFloat("WorldLowpassCutoffFrequency", AudioMixer::kMaxCutoff));
    int v = m.AcquireVoice();
    m.VoiceSetGroup(v, AudioMixer::kWorld);
    m.VoicePlay(v, clip.get(), 0.0, false);
    auto out = RenderFor(m, 0.25f);
    for (std::size_t i = 0; i < out.size() / 2; ++i) {
        // Compared with the clip's stored sample rather than the sine, because the clip has
        // already rounded it to 16 bits. Both channels match from frame 0, so a new voice starts
        // at full gain with no fade-in.
        ASSERT_FLOAT_EQ(out[2 * i], clip->Sample(i)) << i;
        ASSERT_FLOAT_EQ(out[2 * i + 1], clip->Sample(i)) << i;
    }
}

TEST(AudioMixer, OnlyTheWorldGroupIsFiltered) {
    auto clip = Tone(8000.0f, 1.0f);
    AudioMixer m;
    m.SetFloat("WorldLowpassCutoffFrequency", 500.0f);
    int v = m.AcquireVoice();
    m.VoiceSetGroup(v, AudioMixer::kInterface);
    m.VoicePlay(v, clip.get(), 0.0, true);
    RenderFor(m, 0.3f);
    // The same tone and cutoff lose at least 20 dB in the world group; here the dry level of 0.354
    // has to come through.
    EXPECT_NEAR(RmsLeft(RenderFor(m, 0.2f), 0), 0.5f / std::sqrt(2.0f), 0.01f);
}

TEST(AudioMixer, GroupVolumesInDecibels) {
    struct Case {
        const char* param;
        int group;
        float db;
    } cases[] = {{"MusicVolume", AudioMixer::kMusic, -8.0f},
                 {"UIVolume", AudioMixer::kInterface, -20.0f},
                 {"WorldVolume", AudioMixer::kWorld, -6.0206f},
                 {"WorldVolume", AudioMixer::kWorld, -80.0f}};
    for (const auto& c : cases) {
        auto clip = Constant(0.5f, 1.0f);
        // A fresh mixer for each case keeps one group's volume from carrying over into the next.
        AudioMixer m;
        m.SetFloat(c.param, c.db);
        int v = m.AcquireVoice();
        m.VoiceSetGroup(v, c.group);
        m.VoicePlay(v, clip.get(), 0.0, true);
        RenderFor(m, 0.05f);  // the gain ramps over the first buffer
        auto out = RenderFor(m, 0.05f);
        // Index 100 is the left sample of frame 50. A volume of -6.0206 dB is a gain of 0.5, so
        // 0.5 becomes 0.25; -80 dB gives 0.00005, below the tolerance, so that case just asks for
        // near silence.
        EXPECT_NEAR(out[100], 0.5f * engine::Decibels::ToGain(c.db), 1e-4f)
            << c.param << " " << c.db;
    }
}

TEST(AudioMixer, VoicePlaysToItsEndAndReportsPosition) {
    auto clip = Constant(0.25f, 0.1f);  // 4800 frames
    AudioMixer m;
    int v = m.AcquireVoice();
    m.VoicePlay(v, clip.get(), 0.0, false);
    // Starting a voice is a request that the next Render takes up, so the voice is not settled
    // until some audio has been rendered.
    EXPECT_FALSE(m.VoiceSettled(v));
    RenderFor(m, 1024.0f / kRate);
    EXPECT_TRUE(m.VoiceSettled(v));
    EXPECT_TRUE(m.VoicePlaying(v));
    EXPECT_NEAR(m.VoicePosition(v), 1024.0 / kRate, 1e-9);
    auto out = RenderFor(m, 0.2f);
    EXPECT_FALSE(m.VoicePlaying(v));
    // The clip ends after 4800 - 1024 more frames, then silence.
    EXPECT_NEAR(out[2 * 3775], 0.25f, kPcmStep);
    // 4800 - 1024 = 3776 frames remain, so frame 3775 is the last of the clip. The check skips one
    // frame past the boundary and requires silence from there.
    EXPECT_FLOAT_EQ(out[2 * 3777], 0.0f);
}

TEST(AudioMixer, PitchResamples) {
    auto clip = Constant(0.25f, 1.0f);
    AudioMixer m;
    int v = m.AcquireVoice();
    m.VoiceSetPitch(v, 2.0f);
    m.VoicePlay(v, clip.get(), 0.25, false);
    RenderFor(m, 0.1f);
    // At pitch 2 the 0.1 s rendered consumes 0.2 s of the clip, counted from the 0.25 s start.
    EXPECT_NEAR(m.VoicePosition(v), 0.25 + 0.2, 1e-3);
    // A one-second clip at double speed from 0.25 s lasts 0.375 s.
    RenderFor(m, 0.27f);
    // 0.1 + 0.27 = 0.37 s is just short of the 0.375 s the voice lasts; the next 0.03 s takes it
    // past the end.
    EXPECT_TRUE(m.VoicePlaying(v));
    RenderFor(m, 0.03f);
    EXPECT_FALSE(m.VoicePlaying(v));

    // A tone played at pitch 2 comes out an octave up: count zero crossings.
    auto tone = Tone(1000.0f, 1.0f);
    // The first voice has ended, so the tone is alone in the output whose crossings are counted.
    int w = m.AcquireVoice();
    m.VoiceSetPitch(w, 2.0f);
    m.VoicePlay(w, tone.get(), 0.0, true);
    auto out = RenderFor(m, 0.5f);
    int crossings = 0;
    for (std::size_t i = 1; i < out.size() / 2; ++i)
        crossings += (out[2 * (i - 1)] < 0) != (out[2 * i] < 0);
    // 1000 Hz at pitch 2 is 2000 Hz with two sign changes per period, so half a second holds 2000.
    // The margin covers the ends of the buffer.
    EXPECT_NEAR(crossings, 2000, 4);
}

TEST(AudioMixer, LoopWrapsAndStopFadesOut) {
    auto clip = Constant(0.5f, 0.05f);
    AudioMixer m;
    int v = m.AcquireVoice();
    m.VoicePlay(v, clip.get(), 0.0, true);
    auto out = RenderFor(m, 0.5f);
    // The clip is 2400 frames long, so frame 20000 falls in its ninth pass; the level must hold
    // across the wraps.
    EXPECT_NEAR(out[2 * 20000], 0.5f, kPcmStep);
    EXPECT_TRUE(m.VoicePlaying(v));
    m.VoiceStop(v);
    out = RenderFor(m, 0.05f);
    EXPECT_FALSE(m.VoicePlaying(v));
    // No step to zero: the first sample after the stop is still close to the level, then silence.
    EXPECT_GT(out[0], 0.45f);
    // Frame 300 is 6.25 ms after the stop, so the fade has to be finished by then.
    EXPECT_FLOAT_EQ(out[2 * 300], 0.0f);
}

TEST(AudioMixer, StereoGainsPan) {
    auto clip = Constant(0.5f, 1.0f);
    AudioMixer m;
    int v = m.AcquireVoice();
    m.VoiceSetGains(v, 0.2f, 1.0f);
    m.VoicePlay(v, clip.get(), 0.0, true);
    auto out = RenderFor(m, 0.05f);
    // Indices 200 and 201 are the left and right samples of frame 100: 0.5 * 0.2 = 0.1 and 0.5 *
    // 1.0 = 0.5.
    EXPECT_NEAR(out[200], 0.1f, kPcmStep);
    EXPECT_NEAR(out[201], 0.5f, kPcmStep);
}

TEST(AudioMixer, OutputIsClampedAndVoicesAreFinite) {
    auto clip = Constant(0.9f, 1.0f);
    AudioMixer m;
    // Four voices at 0.9 add up to 3.6, well beyond the range the output may reach.
    for (int i = 0; i < 4; ++i) m.VoicePlay(m.AcquireVoice(), clip.get(), 0.0, true);
    auto out = RenderFor(m, 0.05f);
    for (float s : out) ASSERT_LE(std::fabs(s), 1.0f);
    EXPECT_EQ(m.VoicesInUse(), 4);
}

TEST(AudioMixer, VoicesRunOutAndReturn) {
    AudioMixer m;
    std::vector<int> taken;
    for (int i = 0; i < AudioMixer::kMaxVoices; ++i) taken.push_back(m.AcquireVoice());
    // An empty pool is reported as -1 and no playing voice is taken over. With the rest still
    // held, the one released is the only voice that can come back.
    EXPECT_EQ(m.AcquireVoice(), -1);
    m.ReleaseVoice(taken[7]);
    EXPECT_EQ(m.AcquireVoice(), taken[7]);
}

TEST(AudioMixer, RenderAllocatesNothing) {
    std::vector<std::unique_ptr<AudioClip>> clips;
    for (int i = 0; i < 8; ++i)
        clips.push_back(Tone(200.0f + 100.0f * static_cast<float>(i), 0.3f));
    AudioMixer m;
    m.SetFloat("WorldLowpassCutoffFrequency", 800.0f);
    for (int i = 0; i < 64; ++i) {
        int v = m.AcquireVoice();
        // Spreads the voices over groups 1 to 3, with pitches from 0.5 to 1.76 and every second
        // voice looping, so the filter, the resampler and voices that end are all part of the
        // measured work.
        m.VoiceSetGroup(v, i % 3 + 1);
        m.VoiceSetPitch(v, 0.5f + 0.02f * static_cast<float>(i));
        m.VoiceSetGains(v, 0.3f, 0.1f);
        m.VoicePlay(v, clips[static_cast<std::size_t>(i % 8)].get(), 0.0, i % 2 == 0);
    }
    std::vector<float> out(engine::kAudioBufferFrames * 2);
    // One buffer outside the count lets the mixer take up the 64 starts first.
    m.Render(out.data(), engine::kAudioBufferFrames);
    long long before = AllocCounter::Count();
    for (int b = 0; b < 100; ++b) {
        m.SetFloat("WorldLowpassCutoffFrequency", 500.0f + 100.0f * static_cast<float>(b % 20));
        m.SetFloat("MusicVolume", -static_cast<float>(b % 30));
        // Stop and restart reach the same voice between two buffers, the case where a fade and a
        // new start meet. The index relies on a fresh mixer handing out voices from 0.
        m.VoiceStop(b % 64);
        m.VoicePlay(b % 64, clips[static_cast<std::size_t>(b % 8)].get(), 0.1, true);
        m.Render(out.data(), engine::kAudioBufferFrames);
    }
    EXPECT_EQ(AllocCounter::Count() - before, 0);
}

TEST(AudioMixer, AClipStillBeingMadePlaysSilentlyAndSoundsOnceFilled) {
    auto made = Tone(440.0f, 1.0f, 0.5f);
    AudioClip pending("later", 1);
    EXPECT_FALSE(pending.Ready());
    EXPECT_EQ(pending.Frames(), 0);
    EXPECT_TRUE(pending.Samples().empty());
    EXPECT_EQ(pending.StoredBytes(), 0u);
    AudioMixer m;
    int v = m.AcquireVoice();
    // The mixer gets a plain pointer to a clip without samples, so the clip must outlive the
    // voice. The voice counts as playing while it waits and does not end at once on zero frames.
    m.VoicePlay(v, &pending, 0.0, true);
    auto before = RenderFor(m, 0.1f);
    for (float x : before) ASSERT_EQ(x, 0.0f);
    EXPECT_TRUE(m.VoicePlaying(v)) << "the voice waits for its clip";

    pending.Fill(made->Samples());
    ASSERT_TRUE(pending.Ready());
    EXPECT_EQ(pending.Frames(), made->Frames());
    auto after = RenderFor(m, 0.1f);
    float peak = 0.0f;
    for (float x : after) peak = std::max(peak, std::fabs(x));
    // A tenth of a second holds 44 periods of the 440 Hz tone, so its peak of 0.5 is met wherever
    // in the clip the voice begins.
    EXPECT_GT(peak, 0.1f);
    EXPECT_THROW(pending.Fill(made->Samples()), std::logic_error) << "a clip is filled once";
}

// A mixer nobody listens to only moves its voices on; they must start, loop, end, stop and report
// positions exactly as a mixer that renders.
TEST(AudioMixer, AdvanceMovesVoicesAsRenderDoes) {
    // In chunks of 700 frames, 1440 is two chunks and 40 frames, so the end falls early in the
    // third.
    auto shortClip = Constant(0.25f, 0.03f);  // 1440 frames: ends inside a chunk
    auto longClip = Tone(300.0f, 0.5f);
    struct Case {
        const char* name;
        const AudioClip* clip;
        bool loop;
        float pitch;
        double start;
        int stopAtChunk;  // -1: never
    };
    const Case cases[] = {
        {"plays to its end", shortClip.get(), false, 1.0f, 0.0, -1},
        {"loops, resampled", shortClip.get(), true, 1.37f, 0.01, -1},
        {"loops slower than real time", longClip.get(), true, 0.61f, 0.4, -1},
        {"stopped while playing", longClip.get(), true, 1.0f, 0.0, 3},
        {"pitch zero stays put", longClip.get(), false, 0.0f, 0.2, -1},
    };
    for (const Case& c : cases) {
        // Both mixers get identical commands and differ only in Render against Advance, so a
        // difference in state comes from Advance.
        AudioMixer heard, skipped;
        for (AudioMixer* m : {&heard, &skipped}) {
            int v = m->AcquireVoice();
            m->VoiceSetPitch(v, c.pitch);
            m->VoicePlay(v, c.clip, c.start, c.loop);
        }
        std::vector<float> out(700 * 2);
        // 40 chunks are 28000 frames. At pitch 1.37 the 1440-frame clip wraps over 20 times, and
        // at 0.61 from 0.4 s the 24000-frame one wraps once, since 19200 + 17080 = 36280.
        for (int chunk = 0; chunk < 40; ++chunk) {
            if (chunk == c.stopAtChunk) {
                heard.VoiceStop(0);
                skipped.VoiceStop(0);
            }
            heard.Render(out.data(), 700);
            skipped.Advance(700);
            ASSERT_EQ(skipped.VoicePlaying(0), heard.VoicePlaying(0)) << c.name << " " << chunk;
            // Compared after each chunk and not just at the end, so drift shows in the chunk where
            // it starts.
            ASSERT_NEAR(skipped.VoicePosition(0), heard.VoicePosition(0), 1e-6)
                << c.name << " " << chunk;
            ASSERT_EQ(skipped.PlayingVoices(), heard.PlayingVoices()) << c.name << " " << chunk;
        }
        EXPECT_EQ(skipped.RenderedFrames(), heard.RenderedFrames()) << c.name;
    }
}

namespace {

// Level of one frequency in the left channel of interleaved output, as an amplitude.
float ToneLevel(const std::vector<float>& out, float hz, float rate) {
    const std::size_t n = out.size() / 2;
    // Correlating with both a cosine and a sine makes the result independent of the tone's phase,
    // which filters and resampling shift.
    double re = 0.0, im = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double a = 2.0 * 3.14159265358979 * hz * static_cast<double>(i) / rate;
        re += out[2 * i] * std::cos(a);
        im += out[2 * i] * std::sin(a);
    }
    // A sine of amplitude A correlates to A * n / 2, hence the factor 2 / n. The result is exact
    // when the window holds whole periods, such as 500 periods of 1000 Hz in 0.5 s.
    return static_cast<float>(2.0 * std::sqrt(re * re + im * im) / static_cast<double>(n));
}

}  // namespace

// A clip kept at half the output rate plays back at its pitch with its top octaves intact and no
// image of itself above its own Nyquist frequency.
TEST(AudioMixer, AClipAtHalfTheRateIsReadBackCleanly) {
    constexpr float kHalf = 24000.0f;
    for (float hz : {1000.0f, 6000.0f, 9000.0f}) {
        std::vector<float> s(static_cast<std::size_t>(kHalf));
        for (std::size_t i = 0; i < s.size(); ++i)
            s[i] = 0.5f * std::sin(2.0f * kPi * hz * static_cast<float>(i) / kHalf);
        AudioClip clip("half", 1, std::move(s), static_cast<int>(kHalf));
        AudioMixer m;
        m.VoicePlay(m.AcquireVoice(), &clip, 0.0, true);
        // Dropped, so that the start of the voice does not count in the levels.
        RenderFor(m, 0.1f);
        auto out = RenderFor(m, 0.5f);
        EXPECT_NEAR(ToneLevel(out, hz, kRate), 0.5f, 0.5f * 0.06f) << hz;   // within 0.5 dB
        // Reading 24 kHz samples at 48 kHz mirrors a tone about 12 kHz: 9000 Hz would appear again
        // at 15000 Hz unless the interpolation filter removes it.
        EXPECT_LT(ToneLevel(out, kHalf - hz, kRate), 0.5f * 0.003f) << hz;  // image below -50 dB
    }
}

TEST(AudioMixer, HalvingTheRateKeepsThePassBandAndRemovesWhatWouldFoldBack) {
    for (auto [hz, pass] :
         {std::pair{2000.0f, true}, {9000.0f, true}, {14000.0f, false}, {20000.0f, false}}) {
        std::vector<float> s(static_cast<std::size_t>(kRate));
        for (std::size_t i = 0; i < s.size(); ++i)
            s[i] = 0.5f * std::sin(2.0f * kPi * hz * static_cast<float>(i) / kRate);
        // Halving shrinks the vector it is given, so a copy is used and s keeps the original
        // length for the size check.
        std::vector<float> half = s;
        engine::Resampling::HalveRateInPlace(half);
        ASSERT_EQ(half.size(), s.size() / 2);
        // Read as a left channel, away from the ends, where the filter has no past.
        std::vector<float> middle;
        for (std::size_t i = 1000; i + 1000 < half.size(); ++i)
            middle.insert(middle.end(), {half[i], 0.0f});
        // Tones above the new limit of 12 kHz fold back to 24000 - hz, so 14000 Hz would turn up
        // at 10000 Hz and 20000 Hz at 4000 Hz. That is where the leftover is measured.
        const float folded = pass ? hz : 24000.0f - hz;
        const float level = ToneLevel(middle, folded, 24000.0f);
        if (pass) {
            EXPECT_NEAR(level, 0.5f, 0.5f * 0.02f) << hz;
        } else {
            EXPECT_LT(level, 0.5f * 0.001f) << hz;  // below -60 dB
        }
    }
    // The first outputs are written over samples later ones still read: an impulse near the start
    // must come out as the same response as one further in, shifted.
    std::vector<float> early(400, 0.0f), later(400, 0.0f);
    // The impulses are 80 samples apart, an even distance, so both meet the halving at the same
    // phase and their responses lie exactly 40 outputs apart.
    early[10] = 1.0f;
    later[90] = 1.0f;
    engine::Resampling::HalveRateInPlace(early);
    engine::Resampling::HalveRateInPlace(later);
    for (std::size_t i = 0; i < 60; ++i) EXPECT_FLOAT_EQ(early[i], later[i + 40]) << i;
}
