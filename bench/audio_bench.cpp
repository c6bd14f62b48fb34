// Mixing cost: 64 voices with pitch, panning and the world low-pass, per buffer and as a share of
// one core per second of audio; also the synthesiser's start-up cost.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "app/AllocCounter.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioMixer.h"
#include "game/audio/EffectSynth.h"
#include "game/audio/GameAudio.h"

namespace {

std::vector<std::unique_ptr<engine::AudioClip>> MakeClips() {
    std::vector<std::unique_ptr<engine::AudioClip>> clips;
    for (int k = 0; k < 8; ++k) {
        int channels = k % 4 == 3 ? 2 : 1;
        std::vector<float> s(static_cast<std::size_t>(48000 * 2 * channels));
        for (std::size_t i = 0; i < s.size(); ++i)
            s[i] = 0.2f * std::sin(0.01f * static_cast<float>(i) * static_cast<float>(k + 1));
        clips.push_back(std::make_unique<engine::AudioClip>("c", channels, std::move(s)));
    }
    return clips;
}

void BM_Mix64Voices(benchmark::State& state) {
    auto clips = MakeClips();
    engine::AudioMixer mixer;
    mixer.SetFloat("WorldLowpassCutoffFrequency", 1200.0f);
    mixer.SetFloat("MusicVolume", -8.0f);
    for (int v = 0; v < 64; ++v) {
        int id = mixer.AcquireVoice();
        // Most voices in the world group, as in play; a few music and interface ones.
        mixer.VoiceSetGroup(
            id, v < 52 ? engine::AudioMixer::kWorld
                       : (v < 60 ? engine::AudioMixer::kMusic : engine::AudioMixer::kInterface));
        mixer.VoiceSetPitch(id, 0.6f + 0.013f * static_cast<float>(v));
        mixer.VoiceSetGains(id, 0.2f + 0.01f * static_cast<float>(v % 50),
                            0.7f - 0.01f * static_cast<float>(v % 50));
        mixer.VoicePlay(id, clips[static_cast<std::size_t>(v % 8)].get(), 0.0, true);
    }
    std::vector<float> out(engine::kAudioBufferFrames * 2);
    mixer.Render(out.data(), engine::kAudioBufferFrames);
    long long allocations = AllocCounter::Count();
    int step = 0;
    auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // The game moves the filter and the pans every frame.
        mixer.SetFloat("WorldLowpassCutoffFrequency",
                       800.0f + 50.0f * static_cast<float>(step++ % 40));
        mixer.VoiceSetGains(step % 64, 0.3f, 0.5f);
        mixer.Render(out.data(), engine::kAudioBufferFrames);
        benchmark::DoNotOptimize(out.data());
    }
    double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    state.counters["allocations"] = static_cast<double>(AllocCounter::Count() - allocations);
    state.counters["voices"] = mixer.PlayingVoices();
    // Share of one core that one second of audio costs, in percent (wall time of a single thread).
    const double bufferSeconds =
        static_cast<double>(engine::kAudioBufferFrames) / engine::kAudioSampleRate;
    state.counters["core_percent"] =
        100.0 * elapsed / (static_cast<double>(state.iterations()) * bufferSeconds);
}
BENCHMARK(BM_Mix64Voices)->Unit(benchmark::kMicrosecond);

void BM_SynthesiseEffect(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(game::EffectSynth::Make("splash_enter"));
}
BENCHMARK(BM_SynthesiseEffect)->Unit(benchmark::kMillisecond);

void BM_SynthesiseEverything(benchmark::State& state) {
    game::MusicData music;
    for (auto _ : state) {
        engine::AudioClipLibrary lib;
        game::GameAudio::BuildClips(music, lib);
        benchmark::DoNotOptimize(lib.Count());
    }
}
BENCHMARK(BM_SynthesiseEverything)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
