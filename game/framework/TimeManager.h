// The speed of game time: slow motion, pause and the way back, scaling both the frame time and the
// fixed step; every change of speed goes out on the global bus (the sound side muffles the world).
#pragma once

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "game/framework/BaseComponent.h"

namespace engine {
class AudioMixer;
}

namespace game {

class TimeManager : public BaseComponent {
public:
    static TimeManager* Instance;

    ~TimeManager() override;

    // Designer-set.
    float MinRate = 0.2f;
    engine::AudioMixer* GameMixer = nullptr;
    // Kept.
    float PauseMultiplier = 1.0f;
    float FixedDeltaTime = 0.02f;
    float Speed = 1.0f;
    engine::RoutineHandle TweenSpeedRoutine{};

    void OnCreate() override;

    void SetSpeed(float speed);
    void ToSpeed(float speed, float duration);
    void ToSlow(float duration) { ToSpeed(MinRate, duration); }
    void ToNormal(float duration) { ToSpeed(1.0f, duration); }
    void Pause();
    void Resume();

private:
    engine::Routine TweenSpeed(float target, float duration);
};

}  // namespace game
