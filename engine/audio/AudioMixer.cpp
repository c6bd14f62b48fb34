/*
 * Mixes up to 256 voices into four stereo buses and sums those to a clamped output, or just moves
 * the voices on when no samples are wanted. Play, stop and seek travel from the game thread
 * through a queue, while gains, pitch, group and looping are read from atomics at mixing time. The
 * audio side drains the queue at the start of a chunk, mixes or skips the active voices, then
 * publishes their position and playing state. Sequence numbers tie the sides together: a voice is
 * settled once its last queued command is acknowledged.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Decibels.h"
#include "engine/audio/Resampling.h"
#include "engine/log/Log.h"

namespace engine {

AudioMixer* AudioMixer::_current = nullptr;
std::array<const AudioMixer*, 8> AudioMixer::_live{};

namespace {

constexpr int kFilterBlock = 64;
// Share of the remaining distance (in octaves) the cutoff glides per filter block: about 20 ms.
const float kCutoffGlide =
    1.0f - std::exp(-static_cast<float>(kFilterBlock) / (0.02f * kAudioSampleRate));
// Samples over which a stopped voice fades out, to avoid a click.
constexpr int kStopFade = 256;

// Between the samples of a clip stored at a lower rate than the output's the mixer reads a windowed
// sinc of kSide taps on each side, from a table of kPhases offsets: flat to 0.4 of the clip's rate,
// where linear interpolation would dull the top octaves.
constexpr int kSide = 16;
constexpr int kPhases = 128;
constexpr float kInterpolationCutoff = 0.45f;

// Holds the 32 sinc weights for each of 129 offsets between two frames, so mixing looks weights up
// and evaluates no kernel per sample. The last row stands for an offset of 1: f = 0.998 gives
// 127.7, which rounds to row 128.
struct InterpolationTable {
    std::array<std::array<float, 2 * kSide>, kPhases + 1> taps{};
    InterpolationTable() {
        for (int p = 0; p <= kPhases; ++p) {
            const float f = static_cast<float>(p) / kPhases;
            float sum = 0.0f;
            auto& row = taps[static_cast<std::size_t>(p)];
            // Tap t weighs sample i0 - kSide + 1 + t, at distance (t - kSide + 1 - f) from the
            // point read.
            for (int t = 0; t < 2 * kSide; ++t) {
                row[static_cast<std::size_t>(t)] =
                    Resampling::Kernel(static_cast<float>(t - kSide + 1) - f, kInterpolationCutoff,
                                       static_cast<float>(kSide));
                sum += row[static_cast<std::size_t>(t)];
            }
            for (float& w : row) w /= sum;  // unity gain at DC for every offset
        }
    }
};

const InterpolationTable& Interpolation() {
    static const InterpolationTable table;
    return table;
}

// The clip's frame at i0 + f (0 < f < 1), each channel; samples past the ends are silence, or
// the clip's other end when it loops.
// One frame of the windowed sinc over 2 * kSide frames of a window, from p (the first tap) on.
void Interpolate(const std::int16_t* p, int channels, float f, float& left, float& right) {
    // Takes the nearest stored offset without blending rows: f = 0.3 gives 38.4, so row 38 is
    // used, an offset of about 0.297.
    const auto& row =
        Interpolation()
            .taps[static_cast<std::size_t>(std::lround(f * static_cast<float>(kPhases)))];
    float l = 0.0f, r = 0.0f;
    const int last = channels - 1;
    for (int t = 0; t < 2 * kSide; ++t, p += channels) {
        const float w = row[static_cast<std::size_t>(t)];
        l += w * static_cast<float>(p[0]);
        r += w * static_cast<float>(p[last]);
    }
    left = l * AudioClip::kPcmScale;
    right = r * AudioClip::kPcmScale;
}

}  // namespace

AudioMixer::AudioMixer()
    : _groups{{AudioMixerGroup{*this, "Master", kMaster}, AudioMixerGroup{*this, "Music", kMusic},
               AudioMixerGroup{*this, "UI", kInterface}, AudioMixerGroup{*this, "World", kWorld}}} {
    for (auto& db : _groupDb) db.store(0.0f, std::memory_order_relaxed);
    _groupGain.fill(1.0f);
    _worldFilter.SetCoefficients(Biquad::LowPass(kMaxCutoff, kAudioSampleRate));
    Interpolation();  // made here, never first on the audio side
    static std::uint64_t nextId = 0;
    _id = ++nextId;
    for (auto& slot : _live)
        if (!slot) {
            slot = this;
            break;
        }
}

AudioMixer::~AudioMixer() {
    if (_current == this) _current = nullptr;
    for (auto& slot : _live)
        if (slot == this) slot = nullptr;
}

bool AudioMixer::IsLive(const AudioMixer* mixer, std::uint64_t id) {
    if (!mixer) return false;
    // Only the address is compared until a slot matches, so a pointer to a destroyed mixer is
    // never read through.
    for (const auto* slot : _live)
        if (slot == mixer) return mixer->_id == id;
    return false;
}

AudioMixer* AudioMixer::Current() {
    return _current;
}
void AudioMixer::SetCurrent(AudioMixer* mixer) {
    _current = mixer;
}

const AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    if (name == "Interface") return &_groups[kInterface];
    for (const auto& g : _groups)
        if (g.Name() == name) return &g;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    // Refused before the name is looked at, so a volume of minus infinity does not mute a group;
    // the stored value stays as it was.
    if (!std::isfinite(value)) return false;
    if (name == "MusicVolume") {
        _groupDb[kMusic].store(value, std::memory_order_relaxed);
    } else if (name == "UIVolume") {
        _groupDb[kInterface].store(value, std::memory_order_relaxed);
    } else if (name == "WorldVolume") {
        _groupDb[kWorld].store(value, std::memory_order_relaxed);
    } else if (name == "WorldLowpassCutoffFrequency") {
        // Out-of-range values are clamped, not refused: 5 is stored as 10 and true is returned.
        // The lower bound also keeps the logarithm in GlideCutoff finite.
        _cutoff.store(std::clamp(value, kMinCutoff, kMaxCutoff), std::memory_order_relaxed);
    } else {
        return false;
    }
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    if (name == "MusicVolume") {
        value = _groupDb[kMusic].load(std::memory_order_relaxed);
    } else if (name == "UIVolume") {
        value = _groupDb[kInterface].load(std::memory_order_relaxed);
    } else if (name == "WorldVolume") {
        value = _groupDb[kWorld].load(std::memory_order_relaxed);
    } else if (name == "WorldLowpassCutoffFrequency") {
        value = _cutoff.load(std::memory_order_relaxed);
    } else {
        return false;
    }
    return true;
}

// Hands out the lowest free index. The shared settings go back to their defaults so that the new
// owner does not inherit the last one's gain, pitch, group or loop flag.
int AudioMixer::AcquireVoice() {
    for (int i = 0; i < kMaxVoices; ++i) {
        VoiceGame& g = _game[static_cast<std::size_t>(i)];
        if (g.inUse) continue;
        g.inUse = true;
        ++_voicesInUse;
        VoiceShared& s = _shared[static_cast<std::size_t>(i)];
        s.gainL.store(1.0f, std::memory_order_relaxed);
        s.gainR.store(1.0f, std::memory_order_relaxed);
        s.pitch.store(1.0f, std::memory_order_relaxed);
        s.group.store(kMaster, std::memory_order_relaxed);
        s.loop.store(false, std::memory_order_relaxed);
        return i;
    }
    return -1;
}

// A second release of the same voice falls out at the inUse test, so the count cannot drop twice.
// The stop is queued before the slot is freed, so a later owner's commands come behind it.
void AudioMixer::ReleaseVoice(int voice) {
    if (voice < 0 || voice >= kMaxVoices || !_game[static_cast<std::size_t>(voice)].inUse) return;
    VoiceStop(voice);
    _game[static_cast<std::size_t>(voice)].inUse = false;
    --_voicesInUse;
}

// Numbers a command and queues it. The counter and the voice's issued number move only after a
// successful push; otherwise VoiceSettled would wait for the acknowledgement of a command that was
// dropped.
bool AudioMixer::Send(Command c) {
    c.seq = _nextSeq;
    if (!_commands.Push(c)) {
        if (_dropped++ == 0)
            Log::Warning("audio: command queue full, commands dropped (is the device running?)");
        return false;
    }
    ++_nextSeq;
    _game[static_cast<std::size_t>(c.voice)].issued = c.seq;
    return true;
}

void AudioMixer::VoicePlay(int voice, const AudioClip* clip, double startSeconds, bool loop) {
    if (voice < 0 || voice >= kMaxVoices) return;
    _shared[static_cast<std::size_t>(voice)].loop.store(loop, std::memory_order_relaxed);
    Command c;
    c.type = CommandType::Play;
    c.voice = voice;
    c.clip = clip;
    c.seconds = startSeconds;
    c.loop = loop;
    Send(c);
}

void AudioMixer::VoiceStop(int voice) {
    if (voice < 0 || voice >= kMaxVoices) return;
    Command c;
    c.type = CommandType::Stop;
    c.voice = voice;
    Send(c);
}

void AudioMixer::VoiceSeek(int voice, double seconds) {
    if (voice < 0 || voice >= kMaxVoices) return;
    Command c;
    c.type = CommandType::Seek;
    c.voice = voice;
    c.seconds = seconds;
    Send(c);
}

void AudioMixer::VoiceSetLoop(int voice, bool loop) {
    if (voice >= 0 && voice < kMaxVoices)
        _shared[static_cast<std::size_t>(voice)].loop.store(loop, std::memory_order_relaxed);
}

void AudioMixer::VoiceSetGains(int voice, float left, float right) {
    if (voice < 0 || voice >= kMaxVoices) return;
    // Negative gains become silence, and so do NaN and infinity: one NaN added to a bus would
    // carry through the sums to the output. There is no upper limit here.
    _shared[static_cast<std::size_t>(voice)].gainL.store(
        std::isfinite(left) ? std::max(0.0f, left) : 0.0f, std::memory_order_relaxed);
    _shared[static_cast<std::size_t>(voice)].gainR.store(
        std::isfinite(right) ? std::max(0.0f, right) : 0.0f, std::memory_order_relaxed);
}

void AudioMixer::VoiceSetPitch(int voice, float pitch) {
    if (voice < 0 || voice >= kMaxVoices) return;
    // Zero holds the voice in place, and a value that is not finite becomes 1. With no negative
    // pitch a position only moves forward, which the end checks and window sizing in MixVoice rely
    // on.
    float p = std::isfinite(pitch) ? std::clamp(pitch, 0.0f, 8.0f) : 1.0f;
    _shared[static_cast<std::size_t>(voice)].pitch.store(p, std::memory_order_relaxed);
}

void AudioMixer::VoiceSetGroup(int voice, int group) {
    if (voice < 0 || voice >= kMaxVoices) return;
    // MixVoice indexes the buses with this value unchecked, so it must be clamped here.
    _shared[static_cast<std::size_t>(voice)].group.store(std::clamp(group, 0, kGroupCount - 1),
                                                         std::memory_order_relaxed);
}

bool AudioMixer::VoiceSettled(int voice) const {
    if (voice < 0 || voice >= kMaxVoices) return true;
    // Equality is enough, as a voice's commands are acknowledged in queue order. A voice never
    // commanded has 0 on both sides, since numbering starts at 1. The acquire pairs with the
    // release in ApplyCommands, so the playing flag and position set by that command are visible
    // once this is true.
    return _shared[static_cast<std::size_t>(voice)].ack.load(std::memory_order_acquire) ==
           _game[static_cast<std::size_t>(voice)].issued;
}

bool AudioMixer::VoicePlaying(int voice) const {
    if (voice < 0 || voice >= kMaxVoices) return false;
    return _shared[static_cast<std::size_t>(voice)].playing.load(std::memory_order_acquire);
}

double AudioMixer::VoicePosition(int voice) const {
    if (voice < 0 || voice >= kMaxVoices) return 0.0;
    return _shared[static_cast<std::size_t>(voice)].position.load(std::memory_order_acquire);
}

void AudioMixer::ApplyCommands() {
    Command c;
    while (_commands.Pop(c)) {
        VoiceDsp& d = _dsp[static_cast<std::size_t>(c.voice)];
        VoiceShared& s = _shared[static_cast<std::size_t>(c.voice)];
        switch (c.type) {
            case CommandType::Play:
                // A clip still being made plays silently from the start position until it is
                // there.
                if (c.clip && (c.clip->Frames() > 0 || !c.clip->Ready())) {
                    d.clip = c.clip;
                    // Seconds become clip frames: 1.5 s at 48000 Hz is frame 72000, cut to 60000
                    // in a clip of that length. A start at the very end then wraps to 0 or
                    // finishes when the voice is mixed. Until the clip is ready only the lower
                    // bound is applied.
                    d.frame = c.clip->Ready() ? std::clamp(c.seconds * c.clip->SampleRate(), 0.0,
                                                           static_cast<double>(c.clip->Frames()))
                                              : std::max(0.0, c.seconds * c.clip->SampleRate());
                    d.active = true;
                    d.stopping = false;
                    // The ramp starts from the current target, so a new sound begins at its full
                    // gain instead of gliding from the gain the voice had before.
                    d.gainL = s.gainL.load(std::memory_order_relaxed);
                    d.gainR = s.gainR.load(std::memory_order_relaxed);
                    s.position.store(d.frame / c.clip->SampleRate(), std::memory_order_relaxed);
                    s.playing.store(true, std::memory_order_relaxed);
                } else {
                    d.active = false;
                    s.playing.store(false, std::memory_order_relaxed);
                }
                break;
            case CommandType::Stop:
                // The voice stays active for one more chunk so that it can fade, while the game
                // thread already sees it as stopped at position 0.
                if (d.active) d.stopping = true;
                s.playing.store(false, std::memory_order_relaxed);
                s.position.store(0.0, std::memory_order_relaxed);
                break;
            case CommandType::Seek:
                // A fading voice ignores the seek, which would otherwise overwrite the zero
                // position the stop has published.
                if (d.active && d.clip && !d.stopping) {
                    d.frame = std::clamp(c.seconds * d.clip->SampleRate(), 0.0,
                                         static_cast<double>(d.clip->Frames()));
                    s.position.store(d.frame / d.clip->SampleRate(), std::memory_order_relaxed);
                }
                break;
        }
        s.ack.store(c.seq, std::memory_order_release);
    }
}

void AudioMixer::Render(float* out, int frames) {
    while (frames > 0) {
        // The buses hold 1024 frames, so a longer request is split: 2500 becomes 1024, 1024 and
        // 452, with commands applied anew before each piece.
        int n = std::min(frames, kAudioBufferFrames);
        RenderChunk(out, n);
        out += static_cast<std::ptrdiff_t>(n) * 2;
        frames -= n;
    }
}

void AudioMixer::Advance(int frames) {
    while (frames > 0) {
        const int n = std::min(frames, kAudioBufferFrames);
        ApplyCommands();
        int playing = 0;
        for (int v = 0; v < kMaxVoices; ++v) {
            VoiceDsp& d = _dsp[static_cast<std::size_t>(v)];
            if (!d.active) continue;
            AdvanceVoice(v, n);
            if (d.active) ++playing;
        }
        _playingVoices.store(playing, std::memory_order_relaxed);
        const float cutoff = _cutoff.load(std::memory_order_relaxed);
        for (int start = 0; start < n; start += kFilterBlock) GlideCutoff(cutoff);
        // With no sound to smooth, gains jump to their targets, so a later Render ramps from
        // current values. Index 0 is skipped because the master level is kept separately.
        for (int g = 1; g < kGroupCount; ++g)
            _groupGain[static_cast<std::size_t>(g)] = Decibels::ToGain(
                _groupDb[static_cast<std::size_t>(g)].load(std::memory_order_relaxed));
        _masterGain = Decibels::ToGain(_masterDb.load(std::memory_order_relaxed));
        _renderedFrames.fetch_add(static_cast<std::uint64_t>(n), std::memory_order_relaxed);
        frames -= n;
    }
}

// The order matters: commands, cleared buses, voices, world filter, groups into the master bus,
// then master gain to the output. Voices of group 0 are already in the master bus when the other
// groups are added. The frame count must be 1 to kAudioBufferFrames, for the bus size and for the
// division in inv.
void AudioMixer::RenderChunk(float* out, int frames) {
    ApplyCommands();
    for (auto& b : _bus)
        std::memset(b.data(), 0, sizeof(float) * static_cast<std::size_t>(frames) * 2);

    int playing = 0;
    for (int v = 0; v < kMaxVoices; ++v) {
        VoiceDsp& d = _dsp[static_cast<std::size_t>(v)];
        if (!d.active) continue;
        MixVoice(v, frames);
        if (d.active) ++playing;
    }
    _playingVoices.store(playing, std::memory_order_relaxed);

    FilterWorld(frames);

    // Groups into the master bus, each with its gain ramped over the chunk.
    float* master = _bus[kMaster].data();
    const float inv = 1.0f / static_cast<float>(frames);
    for (int g = 1; g < kGroupCount; ++g) {
        float target =
            Decibels::ToGain(_groupDb[static_cast<std::size_t>(g)].load(std::memory_order_relaxed));
        float gain = _groupGain[static_cast<std::size_t>(g)];
        // The ramp reaches the new gain on the last frame: from 1.0 to 0.5 over 1024 frames each
        // step is about -0.00049. Storing the target afterwards, not the summed gain, keeps
        // rounding errors from carrying over.
        float step = (target - gain) * inv;
        const float* bus = _bus[static_cast<std::size_t>(g)].data();
        for (int i = 0; i < frames; ++i) {
            gain += step;
            master[2 * i] += bus[2 * i] * gain;
            master[2 * i + 1] += bus[2 * i + 1] * gain;
        }
        _groupGain[static_cast<std::size_t>(g)] = target;
    }

    float target = Decibels::ToGain(_masterDb.load(std::memory_order_relaxed));
    float gain = _masterGain;
    float step = (target - gain) * inv;
    for (int i = 0; i < frames; ++i) {
        gain += step;
        out[2 * i] = std::clamp(master[2 * i] * gain, -1.0f, 1.0f);
        out[2 * i + 1] = std::clamp(master[2 * i + 1] * gain, -1.0f, 1.0f);
    }
    _masterGain = target;
    _renderedFrames.fetch_add(static_cast<std::uint64_t>(frames), std::memory_order_relaxed);
}

void AudioMixer::MixVoice(int index, int frames) {
    VoiceDsp& d = _dsp[static_cast<std::size_t>(index)];
    VoiceShared& s = _shared[static_cast<std::size_t>(index)];
    const AudioClip& clip = *d.clip;
    if (!clip.Ready()) {
        AdvanceVoice(index, frames);
        return;
    }
    constexpr float k = AudioClip::kPcmScale;
    const int clipFrames = clip.Frames();
    const int channels = clip.Channels();
    const int last = channels - 1;
    // A clip kept below the output rate is read through the windowed sinc, which keeps its top
    // octave; one at the output rate only moves by its pitch, where a straight line will do.
    const bool belowOutputRate = clip.SampleRate() < kAudioSampleRate;
    const double length = clipFrames;
    const bool loop = s.loop.load(std::memory_order_relaxed);
    // Clip frames advanced per output frame: a 24000 Hz clip at pitch 1.5 gives 1.5 * 24000 /
    // 48000 = 0.75.
    const double step = static_cast<double>(s.pitch.load(std::memory_order_relaxed)) *
                        clip.SampleRate() / kAudioSampleRate;
    int group = s.group.load(std::memory_order_relaxed);
    float* bus = _bus[static_cast<std::size_t>(group)].data();

    float targetL = d.stopping ? 0.0f : s.gainL.load(std::memory_order_relaxed);
    float targetR = d.stopping ? 0.0f : s.gainR.load(std::memory_order_relaxed);
    // A stop fade must end within this chunk, since SettleVoice switches the voice off afterwards.
    // It lasts 256 frames, about 5.3 ms at 48 kHz, or the whole chunk if that is shorter, and n
    // ends the mixing there.
    int rampLength = d.stopping ? std::min(frames, kStopFade) : frames;
    float dl = (targetL - d.gainL) / static_cast<float>(rampLength);
    float dr = (targetR - d.gainR) / static_cast<float>(rampLength);
    float gl = d.gainL, gr = d.gainR;
    double pos = d.frame;
    // An empty clip finishes at once, which also keeps fmod from being given a length of zero.
    bool finished = length <= 0.0;
    const int n = d.stopping ? rampLength : frames;
    // The output frames whose source frames, with the sinc's reach on each side, fit the window.
    const int span = kWindowFrames - 2 * kSide - 2;
    // The span is 2048 - 32 - 2 = 2014 clip frames. A step of 8 allows 251 output frames per read;
    // a step of 0.5 allows 4028, more than a chunk. At step 0 the position stands still, so one
    // read serves all n.
    const int perWindow =
        step > 0.0 ? std::max(1, static_cast<int>(static_cast<double>(span) / step)) : n;

    for (int i = 0; i < n && !finished;) {
        if (pos >= length) {
            if (!loop) {
                finished = true;
                break;
            }
            // Wrapping keeps the overshoot and its fraction: 102.5 in a clip of 100 frames becomes
            // 2.5, so the loop stays in time.
            pos = std::fmod(pos, length);
        }
        // The clip's packed frames this stretch reads are unpacked into the window once. Inside
        // it the position runs on past the loop's end: the window holds the clip repeated there.
        const int m = std::min(n - i, perWindow);
        // The window begins 15 frames before the one at pos and ends 16 after the last one. For
        // pos 100.25 and a single output frame, first is 85 and end, exclusive, is 117: the 32
        // frames the sinc needs. Near the clip's start first is negative.
        const long long first = static_cast<long long>(pos) - kSide + 1;
        const long long end =
            static_cast<long long>(pos + step * static_cast<double>(m - 1)) + kSide + 1;
        clip.Read(first, static_cast<int>(end - first), loop, _window.data());
        for (int j = 0; j < m; ++j, ++i) {
            if (!loop && pos >= length) {
                finished = true;
                break;
            }
            const long long i0 = static_cast<long long>(pos);
            const float f = static_cast<float>(pos - static_cast<double>(i0));
            // The sinc's first tap; the frame at i0 is kSide - 1 frames on.
            const std::int16_t* at =
                _window.data() + static_cast<std::ptrdiff_t>(i0 - first - (kSide - 1)) * channels;
            if (i < rampLength) {
                gl += dl;
                gr += dr;
            }
            float xl, xr;
            if (f == 0.0f) {
                // On a sample of the clip: nothing to interpolate.
                const std::int16_t* p = at + (kSide - 1) * channels;
                xl = p[0] * k;
                xr = p[last] * k;
            } else if (belowOutputRate) {
                Interpolate(at, channels, f, xl, xr);
            } else {
                // A full-rate clip played at another pitch: the straight line to the next sample.
                const std::int16_t* p = at + (kSide - 1) * channels;
                const float al = p[0] * k, ar = p[last] * k;
                const float bl = p[channels] * k, br = p[channels + last] * k;
                xl = al + (bl - al) * f;
                xr = ar + (br - ar) * f;
            }
            bus[2 * i] += xl * gl;
            bus[2 * i + 1] += xr * gr;
            pos += step;
        }
    }
    if (loop && pos >= length && length > 0.0) pos = std::fmod(pos, length);
    d.gainL = gl;
    d.gainR = gr;
    SettleVoice(d, s, pos, finished);
}

void AudioMixer::AdvanceVoice(int index, int frames) {
    VoiceDsp& d = _dsp[static_cast<std::size_t>(index)];
    VoiceShared& s = _shared[static_cast<std::size_t>(index)];
    const AudioClip& clip = *d.clip;
    const double step = static_cast<double>(s.pitch.load(std::memory_order_relaxed)) *
                        clip.SampleRate() / kAudioSampleRate;
    if (!clip.Ready()) {
        // A clip still being made: its voice runs on silently until it is there.
        d.frame += step * frames;
        // Nothing is audible yet, so a stop needs no fade and the voice ends at once.
        if (d.stopping) {
            d.active = false;
            d.stopping = false;
        }
        return;
    }
    const double length = clip.Frames();
    const bool loop = s.loop.load(std::memory_order_relaxed);
    const int n = d.stopping ? std::min(frames, kStopFade) : frames;
    double pos = d.frame;
    bool finished = false;
    for (int i = 0; i < n;) {
        if (pos >= length) {
            if (loop && length > 0.0) {
                pos = std::fmod(pos, length);
            } else {
                finished = true;
                break;
            }
        }
        // Every step up to the clip's end at once: the same checks MixVoice makes sample by
        // sample.
        int k = n - i;
        // Jumps to the first position at or past the end: with length 100, pos 90 and step 1.5,
        // ceil(6.67) is 7 and pos becomes 100.5, which the next pass wraps to 0.5 or ends. The
        // minimum of 1 keeps the loop moving; at step 0 all remaining frames go at once.
        if (step > 0.0)
            k = std::min(k, std::max(1, static_cast<int>(std::ceil((length - pos) / step))));
        pos += step * k;
        i += k;
    }
    d.gainL = d.stopping ? 0.0f : s.gainL.load(std::memory_order_relaxed);
    d.gainR = d.stopping ? 0.0f : s.gainR.load(std::memory_order_relaxed);
    SettleVoice(d, s, pos, finished);
}

void AudioMixer::SettleVoice(VoiceDsp& d, VoiceShared& s, double pos, bool finished) {
    d.frame = pos;
    // Tested before finished: the stop has already published the playing flag and position, so
    // neither is written again.
    if (d.stopping) {
        d.active = false;
        d.stopping = false;
        return;
    }
    if (finished) {
        d.active = false;
        s.playing.store(false, std::memory_order_relaxed);
        s.position.store(0.0, std::memory_order_release);
        return;
    }
    s.position.store(pos / d.clip->SampleRate(), std::memory_order_release);
}

// Moves in log frequency, so a step is a ratio, not a number of hertz. With a glide share of about
// 0.0645, a drop from 22000 to 1000 Hz first lands near 18000. Steps shrink with the distance, so
// once within 0.001 in the logarithm, about 0.1 %, the cutoff snaps to the target and later calls
// return at once.
void AudioMixer::GlideCutoff(float target) {
    if (_currentCutoff == target) return;
    float lc = std::log(_currentCutoff);
    float lt = std::log(target);
    float next = lc + (lt - lc) * kCutoffGlide;
    _currentCutoff = std::fabs(next - lt) < 1e-3f ? target : std::exp(next);
    if (_currentCutoff < kMaxCutoff)
        _worldFilter.SetCoefficients(Biquad::LowPass(_currentCutoff, kAudioSampleRate));
}

void AudioMixer::FilterWorld(int frames) {
    float target = _cutoff.load(std::memory_order_relaxed);
    float* bus = _bus[kWorld].data();
    for (int start = 0; start < frames; start += kFilterBlock) {
        int end = std::min(frames, start + kFilterBlock);
        GlideCutoff(target);
        if (_currentCutoff >= kMaxCutoff) {
            for (int i = start; i < end; ++i) {
                // The bus is left as it was here; the filter is still given both channels while
                // bypassed.
                _worldFilter.Follow(bus[2 * i], 0);
                _worldFilter.Follow(bus[2 * i + 1], 1);
            }
        } else {
            for (int i = start; i < end; ++i) {
                bus[2 * i] = _worldFilter.Process(bus[2 * i], 0);
                bus[2 * i + 1] = _worldFilter.Process(bus[2 * i + 1], 1);
            }
        }
    }
}

}  // namespace engine
