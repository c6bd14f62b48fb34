/*
 * Scales game time by a speed and a separate pause multiplier. Speed changes, tweens, pause and
 * resume all end in SetSpeed, which sets the fixed step and the time scale and then fires the
 * event. Pausing leaves Speed alone, so resuming returns to it. OnCreate has to run first, as it
 * records the fixed step that the scaling starts from.
 */
#include "game/framework/TimeManager.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/time/Time.h"
#include "game/framework/EventManager.h"
#include "game/framework/Events.h"
#include "game/framework/SoundConstants.h"

namespace game {

TimeManager* TimeManager::Instance = nullptr;

TimeManager::~TimeManager() {
    if (Instance == this) Instance = nullptr;
}

void TimeManager::OnCreate() {
    BaseComponent::OnCreate();
    Instance = this;
    // The unscaled step; SetSpeed multiplies from this value each time, so repeated changes do not
    // compound.
    FixedDeltaTime = engine::Time::FixedDeltaTime();
}

void TimeManager::SetSpeed(float speed) {
    Speed = speed;
    // At speed 0.2 a step of 0.02 becomes 0.004, which keeps the number of physics steps per frame
    // steady in slow motion.
    engine::Time::SetFixedDeltaTime(FixedDeltaTime * speed * PauseMultiplier);
    engine::Time::SetTimeScale(Speed * PauseMultiplier);
    // Sends the speed without the pause multiplier: pausing at 0.2 fires 0.2, not 0.
    EventManager::Global()->Fire(Events::Game::SpeedChange, speed);
}

void TimeManager::ToSpeed(float speed, float duration) {
    if (duration == 0.0f) {
        // An instant change also ends a running one, which would otherwise carry on from here.
        StopRoutine(TweenSpeedRoutine);
        TweenSpeedRoutine = {};
        SetSpeed(speed);
        return;
    }
    // Two tweens running together would overwrite each other's speed every frame.
    StopRoutine(TweenSpeedRoutine);
    TweenSpeedRoutine = StartRoutine(TweenSpeed(speed, duration));
}

void TimeManager::Pause() {
    if (GameMixer) GameMixer->SetFloat(Constants::Sound::WorldVolume, Constants::Sound::MuteVolume);
    PauseMultiplier = 0.0f;
    SetSpeed(Speed);
}

void TimeManager::Resume() {
    if (GameMixer)
        GameMixer->SetFloat(Constants::Sound::WorldVolume, Constants::Sound::DefaultVolume);
    PauseMultiplier = 1.0f;
    SetSpeed(Speed);
}

engine::Routine TimeManager::TweenSpeed(float target, float duration) {
    const float start = Speed;
    float clock = 0.0f;
    while (clock < duration) {
        // Unscaled time, because scaled time would slow down with the very speed being changed.
        clock += engine::Time::UnscaledDeltaTime();
        // The min keeps a long last frame from overshooting. Going from 1 to 0.2 over 0.5 s, a
        // clock of 0.25 gives 0.6.
        SetSpeed(start + (target - start) * std::min(1.0f, clock / duration));
        co_await engine::Yield::NextFrame();
    }
}

}  // namespace game
