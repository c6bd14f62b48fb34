// A player of one clip on a scene object: play position, loop, volume, pitch, spatial blend and
// output group. Positional sources are panned and attenuated by where they are seen from the
// listener.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace engine {

class AudioClip;
class AudioMixer;
class AudioMixerGroup;

class AudioSource : public Component {
public:
    // Designer fields, read when the source is created.
    const AudioClip* Clip = nullptr;
    bool Loop = false;
    float Volume = 1.0f;
    float Pitch = 1.0f;
    float SpatialBlend = 0.0f;
    // Full level up to MinDistance, then falling as MinDistance / distance until MaxDistance.
    float MinDistance = 1.0f;
    float MaxDistance = 500.0f;
    const AudioMixerGroup* OutputAudioMixerGroup = nullptr;
    bool PlayOnEnable = false;

    ~AudioSource() override;

    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnLateUpdate() override;

    void SetClip(const AudioClip* clip);
    const AudioClip* GetClip() const { return Clip; }
    void SetLoop(bool loop);
    bool GetLoop() const { return Loop; }
    void SetVolume(float volume);
    float GetVolume() const { return Volume; }
    void SetPitch(float pitch);
    float GetPitch() const { return Pitch; }
    void SetSpatialBlend(float blend);
    float GetSpatialBlend() const { return SpatialBlend; }
    void SetOutputAudioMixerGroup(const AudioMixerGroup* group);
    const AudioMixerGroup* GetOutputAudioMixerGroup() const { return OutputAudioMixerGroup; }

    // Play position in seconds of the clip. Set while stopped, it is where the next Play starts.
    double Time() const;
    void SetTime(double seconds);
    void Play();
    void Stop();
    bool IsPlaying() const;
    // Length of the clip in seconds (0 without a clip).
    float ClipLength() const;

    // The gains the source sends to its voice, from volume, spatial blend and the listener.
    void ComputeGains(float& left, float& right) const;
    int Voice() const { return _voice; }

private:
    void PushGains();
    bool Live() const;

    AudioMixer* _mixer = nullptr;
    std::uint64_t _mixerId = 0;
    int _voice = -1;
    // What the game last asked for; answers questions until the audio side has caught up.
    bool _playing = false;
    double _time = 0.0;
    double _playStartedAt = 0.0;
};

}  // namespace engine
