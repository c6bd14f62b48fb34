// The screen after the raft is lost: the run's results, a tip for what ended it, the level and its
// quests with the ones just completed animated, mastery progress, Retry or Continue, the replay
// of the tutorial and the options screen.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Vector3.h"
#include "engine/routine/Routine.h"
#include "game/framework/BaseComponent.h"
#include "game/framework/Enums.h"
#include "game/framework/Events.h"
#include "game/screens/GameOverSettings.h"

namespace engine {
class Animator;
class CanvasGroup;
class GameObject;
class Text;
class UIImage;
}  // namespace engine

namespace game {

struct Localization;
class MilestoneAsset;

class GameOverOverlay : public BaseComponent,
                        public GameOverSettings,
                        public engine::AnimationEventReceiver {
public:
    static inline GameOverOverlay* Instance = nullptr;
    static constexpr std::array<int, 3> EventTypes = {
        Events::UI::ShowGameOver, Events::UI::HideOptions, Events::Game::Localize};
    static constexpr const char* ShowParameter = "Show";
    static constexpr const char* HideParameter = "Hide";
    static constexpr const char* QuestParameter = "Quest";
    static constexpr const char* CrossFadeQuestParameter = "CrossFadeQuest";
    static constexpr const char* ShowOptionsParameter = "ShowOptions";
    static constexpr const char* HideOptionsParameter = "HideOptions";
    static constexpr const char* MasteryCountFormat = "  {0}/{1} {2}";

    ~GameOverOverlay() override;

    // Scene references (built by CreateGameOverOverlay).
    engine::Animator* Animator = nullptr;
    engine::Text* DistanceLabel = nullptr;
    engine::Text* Distance = nullptr;
    engine::Text* StyleLabel = nullptr;
    engine::Text* Style = nullptr;
    engine::Text* BirdsLabel = nullptr;
    engine::Text* Birds = nullptr;
    engine::Text* FishLabel = nullptr;
    engine::Text* Fish = nullptr;
    engine::Text* ScoreLabel = nullptr;
    engine::Text* Score = nullptr;
    engine::Text* Tip = nullptr;
    engine::Text* Level = nullptr;
    engine::Text* RetryButtonText = nullptr;
    engine::Text* ContinueButtonText = nullptr;
    engine::Text* GameOverText = nullptr;
    std::array<engine::UIImage*, 3> Stars{};
    std::array<engine::Text*, 3> Quests{};
    std::array<engine::UIImage*, 3> Ticks{};
    engine::Text* GlideMasteryText = nullptr;
    engine::Text* GlideMasteryCount = nullptr;
    engine::UIImage* GlideMasteryStar = nullptr;
    engine::Text* DiveMasteryText = nullptr;
    engine::Text* DiveMasteryCount = nullptr;
    engine::UIImage* DiveMasteryStar = nullptr;
    engine::GameObject* ContinueButton = nullptr;
    engine::GameObject* RetryButton = nullptr;
    engine::GameObject* TutorialButton = nullptr;
    engine::GameObject* OptionsButton = nullptr;
    // Resets the tutorial when the player asks to replay it (connected to the tutorial).
    std::function<void()> ResetTutorial;
    // What the animator fades: the whole screen and its quest panel.
    engine::CanvasGroup* ScreenGroup = nullptr;
    engine::CanvasGroup* QuestGroup = nullptr;
    // The texts the screen writes; without one, the language manager's current record.
    const Localization* Texts = nullptr;

    // Kept.
    engine::Vector3 TickScale{1.0f, 1.0f, 1.0f};
    engine::Vector3 StarScale{1.0f, 1.0f, 1.0f};

    bool IsShown() const { return _shown; }
    // The games service's boards and achievements, over this screen.
    void ShowLeaderboard();
    void ShowAchievements();
    bool IsShowingOptions() const { return _optionsShown; }

    void OnRetry();
    void OnContinue();
    void OnPlayTutorial();
    void ShowOptions();
    void HideOptions();
    void OnGameOverShow();
    void OnQuestShow();
    void Retry(const MilestoneAsset* milestone);

    void OnCreate() override;
    void OnFirstFrame() override;
    void SubscribeEvents() override;
    void OnEvent(int eventName, const Payload& data) override;

private:
    const Localization* CurrentTexts() const;
    void PrewarmTexts();
    void ShowLevel();
    void HideAllQuests();
    void UpdateQuests(bool onlyProgressed);
    void UpdateMasteryTexts();
    void Localize();
    void ShowGameOver(Enums::DefeatReason reason);
    engine::Routine AnimateQuests();

    bool _shown = false;
    bool _optionsShown = false;
    std::string _text;
};

}  // namespace game
