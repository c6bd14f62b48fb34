// The pause screen: stops the run's time and quiets its music, and shows the level with its stars
// and quests while the game waits; Continue (or back) resumes. Losing the window's focus pauses a
// living raft when AutoPause is set.
#pragma once

#include <array>
#include <string>

#include "engine/anim/AnimationEventReceiver.h"
#include "game/framework/BaseComponent.h"
#include "game/framework/Events.h"

namespace engine {
class Animator;
class AudioMixer;
class CanvasGroup;
class GameObject;
class Text;
class UIImage;
}  // namespace engine

namespace game {

struct Localization;

class PauseOverlay : public BaseComponent, public engine::AnimationEventReceiver {
public:
    static constexpr std::array<int, 2> EventTypes = {Events::Game::Localize, Events::Keys::Back};
    static constexpr const char* ShowParameter = "Show";

    // Designer-set.
    bool AutoPause = true;
    float FadeAlpha = 0.35f;
    // The music's level while paused (dB), on the game's mixer.
    float PausedMusicVolume = -80.0f;
    engine::AudioMixer* GameMixer = nullptr;
    // Scene references (built by CreatePauseOverlay).
    engine::Animator* Animator = nullptr;
    engine::CanvasGroup* ScreenGroup = nullptr;
    engine::Text* PausedText = nullptr;
    engine::Text* ContinueButtonText = nullptr;
    engine::Text* Level = nullptr;
    std::array<engine::UIImage*, 3> Stars{};
    std::array<engine::Text*, 3> Quests{};
    std::array<engine::UIImage*, 3> Ticks{};
    // The button that pauses a run; it shows only while one is under way and not paused.
    engine::GameObject* PauseButton = nullptr;
    // The texts the screen writes; without one, the language manager's current record.
    const Localization* Texts = nullptr;

    // Kept.
    bool Paused = false;

    void Pause();
    void Continue();
    void UpdateQuests();
    // A run is under way: the raft is alive and being spawned or played.
    static bool RunInProgress();

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnFocus(bool focused) override;
    void SubscribeEvents() override;
    void OnEvent(int eventName, const Payload& data) override;

private:
    const Localization* CurrentTexts() const;
    void Localize();
    static bool RaftAlive();

    float _musicVolume = 0.0f;
    bool _musicHeld = false;
    std::string _text;
};

}  // namespace game
