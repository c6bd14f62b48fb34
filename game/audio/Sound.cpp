/*
 * Wraps an audio source in a pooled object with two ways of playing. A one-shot sets a deadline on
 * the unscaled clock, which OnUpdate compares each frame; a loop sets none and lasts until Stop.
 */
#include "game/audio/Sound.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace game {

void Sound::OnCreate() {
    _audio = gameObject().GetComponent<engine::AudioSource>();
    if (!_audio) _audio = &gameObject().AddComponent<engine::AudioSource>();
    KeyedPoolable::OnCreate();
}

void Sound::Activate() {
    // A deadline left by the previous use must not send the reused object back to its pool early.
    AutoDeactivate = false;
    if (_audio) _audio->SetVolume(1.0f);
    KeyedPoolable::Activate();
}

void Sound::OnUpdate() {
    if (AutoDeactivate && engine::Time::UnscaledTime() >= DeactivateTime) {
        AutoDeactivate = false;
        Deactivate();
    }
}

void Sound::Play(const engine::AudioClip* audio, float time) {
    _audio->SetClip(audio);
    _audio->SetTime(time);
    _audio->Play();
    AutoDeactivate = true;
    // A 20 second clip started from 5 at clock 100 ends at 115. A null clip counts as zero length,
    // so the next update returns the object.
    DeactivateTime =
        static_cast<float>(engine::Time::UnscaledTime()) + (audio ? audio->Length() : 0.0f) - time;
}

void Sound::Loop(const engine::AudioClip* audio) {
    _audio->SetLoop(true);
    _audio->SetClip(audio);
    _audio->Play();
}

void Sound::Stop() {
    _audio->Stop();
    Deactivate();
}

void Sound::SetPosition(const engine::Vector3& position) {
    transform().SetLocalPosition(position);
}
void Sound::SetPitch(float pitch) {
    _audio->SetPitch(pitch);
}
void Sound::SetVolume(float volume) {
    _audio->SetVolume(volume);
}
void Sound::Play() {
    _audio->Play();
}

}  // namespace game
