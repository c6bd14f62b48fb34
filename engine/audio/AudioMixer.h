// The game's mixer: voices summed into the music, interface and world groups, a master bus, named
// float parameters and the world low-pass. Game thread and audio callback meet only through atomics
// and a lock-free command queue; Render allocates nothing and never waits.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string_view>

#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/Biquad.h"
#include "engine/audio/SpscQueue.h"

namespace engine {

class AudioClip;

class AudioMixer {
public:
    static constexpr int kMaxVoices = 256;
    static constexpr int kMaster = 0;
    static constexpr int kMusic = 1;
    static constexpr int kInterface = 2;
    static constexpr int kWorld = 3;
    static constexpr int kGroupCount = 4;
    // Range of the world low-pass cutoff; at the maximum the filter is bypassed.
    static constexpr float kMinCutoff = 10.0f;
    static constexpr float kMaxCutoff = 22000.0f;

    AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;
    ~AudioMixer();

    // The mixer new audio sources attach to (set by the audio system; null when there is none).
    static AudioMixer* Current();
    static void SetCurrent(AudioMixer* mixer);
    // True while that mixer exists (sources may outlive the audio system that made it); the id
    // tells a new mixer from an old one made at the same address.
    static bool IsLive(const AudioMixer* mixer, std::uint64_t id);
    std::uint64_t Id() const { return _id; }

    const AudioMixerGroup& Master() const { return _groups[kMaster]; }
    const AudioMixerGroup& Music() const { return _groups[kMusic]; }
    const AudioMixerGroup& Interface() const { return _groups[kInterface]; }
    const AudioMixerGroup& World() const { return _groups[kWorld]; }
    const AudioMixerGroup& Group(int index) const {
        return _groups[static_cast<std::size_t>(index)];
    }
    // "Master", "Music", "UI" (or "Interface"), "World"; null for any other name.
    const AudioMixerGroup* FindGroup(std::string_view name) const;

    // Exposed parameters: "MusicVolume", "UIVolume", "WorldVolume" (dB) and
    // "WorldLowpassCutoffFrequency" (Hz). False, and nothing changes, for any other name.
    bool SetFloat(std::string_view name, float value);
    bool GetFloat(std::string_view name, float& value) const;
    void SetMasterVolume(float db) { _masterDb.store(db, std::memory_order_relaxed); }

    // Voices, from the game thread.
    int AcquireVoice();  // -1 when all are taken
    void ReleaseVoice(int voice);
    void VoicePlay(int voice, const AudioClip* clip, double startSeconds, bool loop);
    void VoiceStop(int voice);
    void VoiceSeek(int voice, double seconds);
    void VoiceSetLoop(int voice, bool loop);
    void VoiceSetGains(int voice, float left, float right);
    void VoiceSetPitch(int voice, float pitch);
    void VoiceSetGroup(int voice, int group);
    // True once the audio side has applied every command sent for the voice.
    bool VoiceSettled(int voice) const;
    bool VoicePlaying(int voice) const;
    double VoicePosition(int voice) const;
    int VoicesInUse() const { return _voicesInUse; }
    long long DroppedCommands() const { return _dropped; }

    // Audio side: mixes `frames` stereo frames into `out` (interleaved). Never allocates or blocks.
    void Render(float* out, int frames);
    // Audio side, for a device nobody listens to: moves every voice on by `frames` as Render
    // would (commands, loops, ends, stop fades, positions) without making a sample.
    void Advance(int frames);
    std::uint64_t RenderedFrames() const { return _renderedFrames.load(std::memory_order_relaxed); }
    int PlayingVoices() const { return _playingVoices.load(std::memory_order_relaxed); }

private:
    enum class CommandType : std::uint8_t { Play, Stop, Seek };
    struct Command {
        CommandType type = CommandType::Stop;
        bool loop = false;
        int voice = 0;
        std::uint32_t seq = 0;
        const AudioClip* clip = nullptr;
        double seconds = 0.0;
    };
    // Written by the game thread, read by the audio side.
    struct VoiceShared {
        std::atomic<float> gainL{1.0f};
        std::atomic<float> gainR{1.0f};
        std::atomic<float> pitch{1.0f};
        std::atomic<int> group{kMaster};
        std::atomic<bool> loop{false};
        // Published by the audio side.
        std::atomic<std::uint32_t> ack{0};
        std::atomic<bool> playing{false};
        std::atomic<double> position{0.0};
    };
    // Audio side only.
    struct VoiceDsp {
        const AudioClip* clip = nullptr;
        double frame = 0.0;
        float gainL = 0.0f;
        float gainR = 0.0f;
        bool active = false;
        bool stopping = false;
    };
    // Game thread only.
    struct VoiceGame {
        bool inUse = false;
        std::uint32_t issued = 0;
    };

    bool Send(Command c);
    void ApplyCommands();
    void RenderChunk(float* out, int frames);
    void MixVoice(int index, int frames);
    void AdvanceVoice(int index, int frames);
    // A voice's state once a chunk of it is mixed or skipped: stopped, finished or moved on.
    void SettleVoice(VoiceDsp& d, VoiceShared& s, double pos, bool finished);
    // Moves the world low-pass cutoff one filter block towards its target.
    void GlideCutoff(float target);
    void FilterWorld(int frames);

    std::array<AudioMixerGroup, kGroupCount> _groups;
    std::array<std::atomic<float>, kGroupCount> _groupDb{};
    std::atomic<float> _masterDb{0.0f};
    std::atomic<float> _cutoff{kMaxCutoff};

    std::array<VoiceShared, kMaxVoices> _shared{};
    std::array<VoiceDsp, kMaxVoices> _dsp{};
    std::array<VoiceGame, kMaxVoices> _game{};
    int _voicesInUse = 0;
    std::uint32_t _nextSeq = 1;
    long long _dropped = 0;
    SpscQueue<Command, 8192> _commands;

    // Audio side state.
    alignas(64) std::array<std::array<float, kAudioBufferFrames * 2>, kGroupCount> _bus{};
    std::array<float, kGroupCount> _groupGain{};
    float _masterGain = 1.0f;
    float _currentCutoff = kMaxCutoff;
    Biquad _worldFilter;
    // A voice's packed clip is unpacked here, a stretch at a time, as it is mixed.
    static constexpr int kWindowFrames = 2048;
    std::array<std::int16_t, kWindowFrames * 2> _window{};
    std::atomic<std::uint64_t> _renderedFrames{0};
    std::atomic<int> _playingVoices{0};

    static AudioMixer* _current;
    static std::array<const AudioMixer*, 8> _live;
    std::uint64_t _id = 0;
};

}  // namespace engine
