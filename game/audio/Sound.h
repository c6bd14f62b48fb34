// A pooled object that plays one clip on its audio source and returns to its pool when done:
// a one-shot after its clip's length in real time, a loop when stopped.
#pragma once

#include "game/framework/KeyedPoolable.h"
#include "game/ocean/WaveSound.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class Sound : public KeyedPoolable, public IWaveSound {
public:
    bool AutoDeactivate = false;
    // Seconds of unscaled time at which a one-shot returns to its pool.
    float DeactivateTime = 0.0f;

    engine::AudioSource* Audio() const { return _audio; }

    void OnCreate() override;
    void OnUpdate() override;
    void Activate() override;

    // Plays the clip once from `time`; the object returns to its pool when the clip has run out.
    void Play(const engine::AudioClip* audio, float time);
    // Plays the clip in a loop until Stop.
    void Loop(const engine::AudioClip* audio);
    // Stops playing and returns to the pool.
    void Stop() override;

    // The wave spawner's view: a loop preset on the object's audio source.
    void SetPosition(const engine::Vector3& position) override;
    void SetPitch(float pitch) override;
    void SetVolume(float volume) override;
    void Play() override;

private:
    engine::AudioSource* _audio = nullptr;
};

}  // namespace game
