// Stands between a game over and the game-over screen: after enough runs, in a run that reached a
// new milestone, asks once per app version whether the player will rate the game in the store;
// otherwise passes the game over straight on to the screen as UI.ShowGameOver.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/routine/Routine.h"
#include "game/framework/BaseComponent.h"
#include "game/framework/Enums.h"
#include "game/framework/Events.h"

namespace game {

struct Localization;
class MilestoneAsset;
class PromptOverlay;

class ReviewOverlay : public BaseComponent {
public:
    static inline ReviewOverlay* Instance = nullptr;
    static constexpr std::array<int, 5> EventTypes = {
        Events::Game::Retry, Events::Game::GameOver, Events::World::StartMilestone,
        Events::UI::AcceptReview, Events::UI::DeclineReview};
    // The analytics events of the question.
    static constexpr const char* PromptReviewEvent = "PromptReview";
    static constexpr const char* AcceptReviewEvent = "AcceptReview";
    static constexpr const char* RejectReviewEvent = "RejectReview";

    ~ReviewOverlay() override;

    // The dialog that asks; without one, PromptOverlay::Instance.
    PromptOverlay* Prompt = nullptr;
    // The texts of the question; without one, the language manager's current record.
    const Localization* Texts = nullptr;
    // The store's page of the game, and what opens it (the desktop's browser in the game).
    std::string StoreRatingAddress;
    std::function<void(const std::string&)> OpenAddress;
    // Sends an analytics event with the common values (connected to the analytics manager).
    std::function<void(const char*)> SendAnalytics;

    // Kept.
    const MilestoneAsset* MilestoneInRun = nullptr;
    Enums::DefeatReason GameOverData = Enums::DefeatReason::None;

    void AcceptReview();
    void DeclineReview();

    void OnCreate() override;
    void OnFirstFrame() override;
    void SubscribeEvents() override;
    void OnEvent(int eventName, const Payload& data) override;

private:
    void OnGameOver(Enums::DefeatReason reason);
    void Send(const char* eventName);
    engine::Routine ShowGameOverSoon();
};

}  // namespace game
