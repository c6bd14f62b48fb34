// Central loudness and filtering: group volumes from the player's settings, the world low-pass that
// closes as the game slows or the raft dives, and the music fades around milestones.
#pragma once

#include <array>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "game/framework/BaseComponent.h"
#include "game/framework/Events.h"

namespace engine {
class AudioMixer;
}

namespace game {

class SoundMaker;

class SoundManager : public BaseComponent {
public:
    static SoundManager* Instance;
    static constexpr std::array<int, 3> EventTypes = {
        Events::Game::Defeat, Events::Game::SpeedChange, Events::Game::Start};

    ~SoundManager() override;

    // Designer-set.
    SoundMaker* SharedSoundMaker = nullptr;
    SoundMaker* UISoundMaker = nullptr;
    engine::AudioMixer* GameMixer = nullptr;
    float WorldLowpassMaxFrequency = 22000.0f;
    float WorldLowpassMinFrequency = 500.0f;
    // Kept.
    float WorldLowpassFactor = 1.0f;
    float MaxWorldLowpassFactor = 1.0f;

    void OnCreate() override;
    void OnFirstFrame() override;
    void SubscribeEvents() override;
    void OnEvent(int eventName, const Payload& data) override;

    void UpdateVolumesFromSettings();
    void SetWorldLowpassFactor(float factor);
    void SetMaxWorldLowpassFactor(float factor);
    void FadeOutMusic(float duration);
    void FadeInMusic(float duration);
    engine::Routine DoFadeMusic(float from, float to, float duration);
    void UpdateWorldLowpassFrequency();

protected:
    // The player's "Sound" and "Music" settings.
    virtual bool SoundSetting() const;
    virtual bool MusicSetting() const;

private:
    void SetParameter(const char* name, float value);
    engine::RoutineHandle _fade{};
};

}  // namespace game
