// The options screen, opened from the game-over screen: music and sound on or off, the milestone
// the next run may start from (among those reached), the interface language, the analytics
// switch, and the privacy policy page. Saving stores the choices and returns to the game-over
// screen.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "game/framework/BaseComponent.h"
#include "game/framework/Events.h"

namespace engine {
class Animator;
class GameObject;
class Text;
}  // namespace engine

namespace game {

struct Localization;
class BaseButton;

class OptionsOverlay : public BaseComponent {
public:
    static inline OptionsOverlay* Instance = nullptr;
    static constexpr const char* ShowParameter = "Show";
    static constexpr std::array<int, 2> EventTypes = {Events::UI::ShowOptions,
                                                      Events::Game::Localize};

    ~OptionsOverlay() override;

    // Scene references (built by CreateOptionsOverlay).
    engine::Animator* Animator = nullptr;
    engine::Text* OptionsTitleText = nullptr;
    engine::Text* SaveButtonText = nullptr;
    engine::Text* MusicLabelText = nullptr;
    engine::Text* MusicValueText = nullptr;
    engine::Text* SoundLabelText = nullptr;
    engine::Text* SoundValueText = nullptr;
    engine::Text* CheckpointLabelText = nullptr;
    engine::Text* CheckpointValueText = nullptr;
    engine::Text* LanguageLabelText = nullptr;
    engine::Text* LanguageValueText = nullptr;
    engine::Text* AnalyticsLabelText = nullptr;
    engine::Text* AnalyticsValueText = nullptr;
    engine::Text* PrivacyText = nullptr;
    // The analytics line, shown only when both analytics seams below are connected.
    engine::GameObject* AnalyticsRow = nullptr;
    BaseButton* SaveButton = nullptr;
    // The texts the screen writes; without one, the language manager's current record.
    const Localization* Texts = nullptr;

    // The privacy policy page and what opens it (the desktop's browser in the game).
    std::string PrivacyPolicyAddress;
    std::function<void(const std::string&)> OpenAddress;
    // The stored analytics switch (kept by the analytics manager): read it and flip it.
    std::function<bool()> AnalyticsEnabled;
    std::function<void()> ToggleAnalytics;

    // The checkpoint after or before `checkpoint` among -1 (the start of the sea), 0, ...,
    // furthest: both wrap around.
    static int NextCheckpointIndex(int checkpoint, int furthest);
    static int PrevCheckpointIndex(int checkpoint, int furthest);

    void ShowOptions();
    // The save button: stores the choices, hides the screen and fires UI.HideOptions.
    void HideOptions();
    void ToggleSound();
    void ToggleMusic();
    void ToggleAnalyticsSetting();
    // Only once a milestone has been reached.
    void NextCheckpoint();
    void PrevCheckpoint();
    void NextLanguage();
    void PrevLanguage();
    void ShowPrivacyPolicy();
    void UpdateDisplayValues();
    void Localize();
    bool IsShown() const { return _shown; }

    void OnCreate() override;
    void OnFirstFrame() override;
    void SubscribeEvents() override;
    void OnEvent(int eventName, const Payload& data) override;

private:
    bool HasAnalyticsSwitch() const { return AnalyticsEnabled && ToggleAnalytics; }
    void StepCheckpoint(int (*step)(int, int));
    void UpdateSoundVolumes();

    bool _shown = false;
};

}  // namespace game
