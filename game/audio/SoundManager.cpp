/*
 * Turns the player's settings and the game's events into mixer parameters. Speed changes and
 * direct calls set two low-pass factors, and the lower of them decides the world's cutoff
 * frequency. Music fades run as a routine that writes the music volume frame by frame, with _fade
 * holding the one in progress. Mixer writes pass through SetParameter, which does nothing without
 * a mixer.
 */
#include "game/audio/SoundManager.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/time/Time.h"
#include "game/audio/GameAudio.h"
#include "game/framework/EventManager.h"
#include "game/framework/LocalDataHelper.h"
#include "game/framework/SoundConstants.h"

namespace game {

SoundManager* SoundManager::Instance = nullptr;

SoundManager::~SoundManager() {
    // Cleared only if it still points here, so that a manager created later stays registered.
    if (Instance == this) Instance = nullptr;
}

void SoundManager::OnCreate() {
    BaseComponent::OnCreate();
    Instance = this;
}

void SoundManager::OnFirstFrame() {
    UpdateVolumesFromSettings();
}

void SoundManager::SubscribeEvents() {
    EventManager::Global()->Subscribe(this, EventTypes);
}

void SoundManager::OnEvent(int eventName, const Payload& data) {
    // A run's music must be there when it starts (the tracks may still be being made).
    if (eventName == Events::Game::Start) {
        GameAudio::WaitForClips();
    } else if (eventName == Events::Game::SpeedChange) {
        // The world closes in as the game slows: fully muffled at a tenth of normal speed.
        SetWorldLowpassFactor((data.Get<float>() - 0.1f) / 0.9f);
    } else if (eventName == Events::Game::Defeat) {
        // A run never ends muffled.
        MaxWorldLowpassFactor = 1.0f;
        // Both factors are reset, because the lower one wins and either could keep the cutoff
        // down.
        WorldLowpassFactor = 1.0f;
        UpdateWorldLowpassFrequency();
    }
}

bool SoundManager::SoundSetting() const {
    return LocalDataHelper::Sound();
}

bool SoundManager::MusicSetting() const {
    return LocalDataHelper::Music();
}

void SoundManager::SetParameter(const char* name, float value) {
    if (GameMixer) GameMixer->SetFloat(name, value);
}

void SoundManager::UpdateVolumesFromSettings() {
    namespace S = Constants::Sound;
    bool sound = SoundSetting();
    bool music = MusicSetting();
    // A milestone fade still running would keep writing an audible level over the switched-off
    // music.
    if (!music) StopRoutine(_fade);
    SetParameter(S::MusicVolume, music ? S::DefaultMusicVolume : S::MuteVolume);
    SetParameter(S::UIVolume, sound ? S::DefaultVolume : S::MuteVolume);
    SetParameter(S::WorldVolume, sound ? S::DefaultVolume : S::MuteVolume);
}

void SoundManager::SetWorldLowpassFactor(float factor) {
    WorldLowpassFactor = factor;
    UpdateWorldLowpassFrequency();
}

void SoundManager::SetMaxWorldLowpassFactor(float factor) {
    MaxWorldLowpassFactor = factor;
    UpdateWorldLowpassFrequency();
}

void SoundManager::FadeOutMusic(float duration) {
    // With music switched off no fade starts, as its writes would make the muted group audible
    // again.
    if (!MusicSetting()) return;
    // One fade at a time: two running fades would fight over the volume.
    StopRoutine(_fade);
    _fade = StartRoutine(DoFadeMusic(Constants::Sound::DefaultMusicVolume,
                                     Constants::Sound::FadedMusicVolume, duration));
}

void SoundManager::FadeInMusic(float duration) {
    if (!MusicSetting()) return;
    StopRoutine(_fade);
    // Starts from the fixed faded level, whatever the volume is at that moment.
    _fade = StartRoutine(DoFadeMusic(Constants::Sound::FadedMusicVolume,
                                     Constants::Sound::DefaultMusicVolume, duration));
}

// Moves the music volume in a straight line from one level to the other, one step a frame. A 2
// second fade at 0.5 seconds a frame writes at 0.25, 0.5, 0.75 and 1 of the way.
engine::Routine SoundManager::DoFadeMusic(float from, float to, float duration) {
    float time = 0.0f;
    while (time < duration) {
        time += engine::Time::DeltaTime();
        // The last step usually overshoots the duration; the clamp makes it land exactly on the
        // target level.
        float t = std::clamp(duration > 0.0f ? time / duration : 1.0f, 0.0f, 1.0f);
        SetParameter(Constants::Sound::MusicVolume, from + (to - from) * t);
        co_await engine::Yield::NextFrame();
    }
    // A zero or negative duration never enters the loop, so the target is set here in one go.
    if (duration <= 0.0f) SetParameter(Constants::Sound::MusicVolume, to);
}

void SoundManager::UpdateWorldLowpassFrequency() {
    // MaxWorldLowpassFactor is a ceiling: with a factor of 0.8 and a ceiling of 0.5, t is 0.5,
    // which gives 500 + 21500 * 0.5 = 11250 with the default range.
    float t = std::clamp(std::min(MaxWorldLowpassFactor, WorldLowpassFactor), 0.0f, 1.0f);
    SetParameter(
        Constants::Sound::WorldLowpassCutoffFrequency,
        WorldLowpassMinFrequency + (WorldLowpassMaxFrequency - WorldLowpassMinFrequency) * t);
}

}  // namespace game
