/*
 * Keeps one copy of the music playing and moves it to another track as the target changes. Each
 * update first lets go of copies that have returned to their pool, then starts the first track if
 * nothing is held, cross-fades if the target's clip differs, or starts a fresh copy at the loop
 * point. The copies are pooled sounds that end by themselves, so each held pointer is kept with
 * the clip it was started with, and updates and fade steps check the two together.
 */
#include "game/audio/Orchestrator.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/time/Time.h"
#include "game/audio/Sound.h"
#include "game/audio/SoundMaker.h"
#include "game/audio/SoundManager.h"
#include "game/world/IRunCharacter.h"
#include "game/world/WorldManager.h"

namespace game {

float Orchestrator::CharacterVelocity() const {
    return WorldManager::Instance ? WorldManager::Instance->CharacterVelocity() : 0.0f;
}

bool Orchestrator::CharacterAlive() const {
    return Character && Character->RunCharacterState() == Enums::CharacterState::Alive;
}

// Scans from the highest StartVelocity down, so the first match is the fastest track already
// reached: with starts of 0, 10 and 20, a velocity of 15 gives the second. A velocity below them
// all falls through to the first track.
const AudioTrack* Orchestrator::GetTargetTrack() const {
    if (AudioTracks.empty()) return nullptr;
    if (CharacterAlive()) {
        float velocity = CharacterVelocity();
        for (std::size_t i = AudioTracks.size(); i-- > 0;)
            if (AudioTracks[i].StartVelocity <= velocity) return &AudioTracks[i];
    }
    return &AudioTracks.front();
}

void Orchestrator::OnUpdate() {
    if (AudioTracks.empty()) return;
    // A copy whose clip has run out is back in its pool and no longer ours to read or fade.
    Release(CurrentTrack, _currentClip);
    Release(PastTrack, _pastClip);
    if (!CurrentTrack) {
        TransitionTo(AudioTracks.front());
        return;
    }
    const AudioTrack* target = GetTargetTrack();
    engine::AudioSource* current = CurrentTrack->Audio();
    if (target->Audio != current->GetClip()) {
        TransitionTo(*target);
        return;
    }
    // 8 bars at 100 BPM give 8 * 4 / 100 * 60 = 19.2 seconds. The new copy takes over the current
    // volume, so a restart during a cross-fade goes on from the level the fade had reached.
    if (current->Time() >= LoopLength()) {
        // The old copy plays on to its clip's end, so its tail rings over the restart.
        CurrentTrack = StartCopy(*target, current->GetVolume(), 0.0f);
        _currentClip = target->Audio;
    }
}

void Orchestrator::Release(Sound*& sound, const engine::AudioClip*& clip) {
    // A sound can leave the pool again before this check, so the pooled flag alone is not enough;
    // a different clip on its source shows that another caller has it.
    if (sound && (sound->Pooled() || sound->Audio()->GetClip() != clip)) sound = nullptr;
    if (!sound) clip = nullptr;
}

void Orchestrator::TransitionTo(const AudioTrack& track) {
    // A request during a fade is dropped, not queued; OnUpdate asks again each frame until the
    // fade has ended.
    if (InTransition) return;
    float position = CurrentTrack ? static_cast<float>(CurrentTrack->Audio()->Time()) : 0.0f;
    PastTrack = CurrentTrack;
    _pastClip = _currentClip;
    CurrentTrack = StartCopy(track, 0.0f, position);
    _currentClip = track.Audio;
    StartRoutine(CrossFade());
}

Sound* Orchestrator::StartCopy(const AudioTrack& track, float volume, float position) {
    SoundMaker* maker = SoundManager::Instance ? SoundManager::Instance->SharedSoundMaker : nullptr;
    // With null returned nothing is held, and OnUpdate tries the first track again once no fade is
    // running.
    if (!maker || !track.Audio) return nullptr;
    Sound* sound = maker->GetSound();
    engine::AudioSource* source = sound->Audio();
    source->SetLoop(false);
    source->SetOutputAudioMixerGroup(AudioGroup);
    source->SetVolume(volume);
    source->SetSpatialBlend(0.0f);
    // The object may come back from a caller that bent its pitch; the bar grid needs the clip's own
    // speed.
    source->SetPitch(1.0f);
    sound->Play(track.Audio, position);
    return sound;
}

engine::Routine Orchestrator::CrossFade() {
    InTransition = true;
    float clock = 0.0f;
    while (clock < TransitionDuration) {
        clock += engine::Time::UnscaledDeltaTime();
        float t = std::clamp(clock / TransitionDuration, 0.0f, 1.0f);
        Release(PastTrack, _pastClip);
        Release(CurrentTrack, _currentClip);
        // With a fade of 2 seconds and the clock at 0.5, t is 0.25: the old copy is at 0.75 and
        // the new one at 0.25.
        if (PastTrack) PastTrack->Audio()->SetVolume(1.0f - t);
        if (CurrentTrack) CurrentTrack->Audio()->SetVolume(t);
        co_await engine::Yield::NextFrame();
    }
    if (TransitionDuration <= 0.0f) {
        // No fade at all: the change is a cut.
        Release(PastTrack, _pastClip);
        Release(CurrentTrack, _currentClip);
        if (PastTrack) PastTrack->Audio()->SetVolume(0.0f);
        if (CurrentTrack) CurrentTrack->Audio()->SetVolume(1.0f);
    }
    InTransition = false;
}

}  // namespace game
