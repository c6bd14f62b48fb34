/*
 * Keeps what the game asked of one clip and mirrors it to a mixer voice. Setters store the value
 * first and forward it only when Live() holds, so a source without a voice still keeps its state
 * and runs on the clock. While playing, _time is the position at _playStartedAt, not the current
 * one; Time() takes the voice's position once it has settled and otherwise extrapolates from that
 * pair. OnLateUpdate notices the end of the clip and refreshes the gains of spatial sources.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Shared by all sources, so running out of voices is logged once, not once per source.
bool g_warnedNoVoice = false;
}

AudioSource::~AudioSource() {
    if (Live()) _mixer->ReleaseVoice(_voice);
}

void AudioSource::OnCreate() {
    _mixer = AudioMixer::Current();
    if (!_mixer) return;
    // Kept beside the pointer so that Live() can have both checked before _mixer is dereferenced.
    _mixerId = _mixer->Id();
    _voice = _mixer->AcquireVoice();
    if (_voice < 0) {
        if (!g_warnedNoVoice)
            Log::Warning("audio: all %d voices taken; extra sources play silently",
                         AudioMixer::kMaxVoices);
        g_warnedNoVoice = true;
        return;
    }
    _mixer->VoiceSetPitch(_voice, Pitch);
    _mixer->VoiceSetLoop(_voice, Loop);
    _mixer->VoiceSetGroup(
        _voice, OutputAudioMixerGroup ? OutputAudioMixerGroup->Index() : AudioMixer::kMaster);
    PushGains();
}

bool AudioSource::Live() const {
    return _voice >= 0 && AudioMixer::IsLive(_mixer, _mixerId);
}

void AudioSource::OnEnabled() {
    if (PlayOnEnable && Clip) Play();
}

void AudioSource::OnDisabled() {
    Stop();
}

void AudioSource::OnLateUpdate() {
    if (!_playing) return;
    bool live = Live();
    // A voice that has not settled may not report playing yet, so that is not taken for the end.
    if (live && _mixer->VoiceSettled(_voice) && !_mixer->VoicePlaying(_voice)) {
        // The clip ran out.
        _playing = false;
        _time = 0.0;
        return;
    }
    // Without a voice the clock finds the end: Time() caps at the clip's length, so an estimate of
    // 2.3 s in a 2 s clip compares as 2.0 >= 2.0.
    if (!live && !Loop && Clip && Time() >= Clip->Length()) {
        _playing = false;
        _time = 0.0;
        return;
    }
    // Source or listener may have moved since the last frame; at blend 0 the gains do not depend
    // on position.
    if (SpatialBlend > 0.0f) PushGains();
}

void AudioSource::SetClip(const AudioClip* clip) {
    if (clip == Clip) return;
    // The play position is kept: a position set before the clip is where that clip starts.
    if (_playing) {
        // Stop() zeroes _time, so it is saved around the call. The source stays stopped until the
        // next Play().
        double t = _time;
        Stop();
        _time = t;
    }
    Clip = clip;
}

void AudioSource::SetLoop(bool loop) {
    Loop = loop;
    if (Live()) _mixer->VoiceSetLoop(_voice, loop);
}

void AudioSource::SetVolume(float volume) {
    Volume = std::clamp(volume, 0.0f, 1.0f);
    PushGains();
}

void AudioSource::SetPitch(float pitch) {
    Pitch = pitch;
    if (Live()) _mixer->VoiceSetPitch(_voice, pitch);
}

void AudioSource::SetSpatialBlend(float blend) {
    SpatialBlend = std::clamp(blend, 0.0f, 1.0f);
    PushGains();
}

void AudioSource::SetOutputAudioMixerGroup(const AudioMixerGroup* group) {
    OutputAudioMixerGroup = group;
    if (Live()) _mixer->VoiceSetGroup(_voice, group ? group->Index() : AudioMixer::kMaster);
}

double AudioSource::Time() const {
    if (!_playing) return _time;
    if (Live() && _mixer->VoiceSettled(_voice)) return _mixer->VoicePosition(_voice);
    // The audio side has not caught up (or there is none): estimate from the real-time clock.
    double t = _time + (engine::Time::UnscaledTime() - _playStartedAt) * std::max(0.0f, Pitch);
    double length = Clip ? Clip->Length() : 0.0;
    if (length <= 0.0) return 0.0;
    if (Loop) return std::fmod(t, length);
    return std::min(t, length);
}

void AudioSource::SetTime(double seconds) {
    _time = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
    if (!_playing) return;
    // The clock restarts with the new _time, or the time elapsed before the seek would be added to
    // it.
    _playStartedAt = engine::Time::UnscaledTime();
    if (Live()) _mixer->VoiceSeek(_voice, _time);
}

void AudioSource::Play() {
    if (!Clip) return;
    _time = std::min(_time, static_cast<double>(Clip->Length()));
    _playing = true;
    _playStartedAt = engine::Time::UnscaledTime();
    if (_voice < 0 || !Live()) return;
    // Fields and positions may have changed while stopped, so the voice gets current gains before
    // it starts.
    PushGains();
    _mixer->VoicePlay(_voice, Clip, _time, Loop);
}

void AudioSource::Stop() {
    bool was = _playing;
    _playing = false;
    _time = 0.0;
    if (was && Live()) _mixer->VoiceStop(_voice);
}

bool AudioSource::IsPlaying() const {
    if (!_playing) return false;
    // An unsettled voice counts as playing, so the answer is already true right after Play().
    if (Live()) return !_mixer->VoiceSettled(_voice) || _mixer->VoicePlaying(_voice);
    return Loop || (Clip && Time() < Clip->Length());
}

float AudioSource::ClipLength() const {
    return Clip ? Clip->Length() : 0.0f;
}

// Volume 1, MinDistance 1, source 4 units along the listener's +x: atten 0.25 and pan 1 give
// spatial gains 0 and 0.25; blend 0.5 moves them halfway to 1, so left is 0.5 and right 0.625.
void AudioSource::ComputeGains(float& left, float& right) const {
    float blend = std::clamp(SpatialBlend, 0.0f, 1.0f);
    float spatialL = 1.0f, spatialR = 1.0f;
    const AudioListener* listener = AudioListener::Current();
    if (blend > 0.0f && listener && Created()) {
        const Transform& lt = listener->transform();
        Vector3 rel = lt.Rotation().Inverse() * (transform().Position() - lt.Position());
        float dist = rel.Magnitude();
        float minD = std::max(MinDistance, 1e-3f);
        float maxD = std::max(MaxDistance, minD);
        // Beyond maxD the level stays at minD / maxD and does not reach zero.
        float atten = minD / std::clamp(dist, minD, maxD);
        float pan = dist > 1e-4f ? std::clamp(rel.x / dist, -1.0f, 1.0f) : 0.0f;
        spatialL = atten * std::min(1.0f, 1.0f - pan);
        spatialR = atten * std::min(1.0f, 1.0f + pan);
    }
    float v = std::clamp(Volume, 0.0f, 1.0f);
    left = v * (1.0f + (spatialL - 1.0f) * blend);
    right = v * (1.0f + (spatialR - 1.0f) * blend);
}

void AudioSource::PushGains() {
    if (_voice < 0 || !Live()) return;
    float l, r;
    ComputeGains(l, r);
    _mixer->VoiceSetGains(_voice, l, r);
}

}  // namespace engine
