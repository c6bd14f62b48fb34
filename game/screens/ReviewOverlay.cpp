/*
 * Holds back the game-over screen while a rating question is open. A game over either fires
 * ShowGameOver at once or opens the prompt with the two review event ids; the answer comes back
 * through OnEvent, and a routine then fires the same ShowGameOver with the reason kept in
 * GameOverData. The milestone noted during the run is what allows the question, and Retry clears
 * it.
 */
#include "game/screens/ReviewOverlay.h"

#include "game/framework/CachedPrefs.h"
#include "game/framework/Constants.h"
#include "game/framework/EventManager.h"
#include "game/framework/LocalDataHelper.h"
#include "game/framework/RateVersion.h"
#include "game/localization/Localization.h"
#include "game/localization/LocalizationManager.h"
#include "game/screens/PromptOverlay.h"

namespace game {

ReviewOverlay::~ReviewOverlay() {
    if (Instance == this) Instance = nullptr;
}

void ReviewOverlay::OnCreate() {
    BaseComponent::OnCreate();
    Instance = this;
}

void ReviewOverlay::OnFirstFrame() {
    // Read once now: the first read of a stored value caches it, and game over is mid-run.
    LocalDataHelper::PlayCount();
    LocalDataHelper::OfferReview();
}

void ReviewOverlay::SubscribeEvents() {
    EventManager::Global()->Subscribe(this, EventTypes);
}

void ReviewOverlay::OnEvent(int eventName, const Payload& data) {
    switch (eventName) {
        case Events::World::StartMilestone:
            MilestoneInRun = data.Get<const MilestoneAsset*>();
            break;
        case Events::Game::Retry:
            // A milestone reached before the retry must not bring up the question in the next run.
            MilestoneInRun = nullptr;
            break;
        case Events::Game::GameOver:
            OnGameOver(data.Get<Enums::DefeatReason>());
            break;
        case Events::UI::AcceptReview:
            AcceptReview();
            break;
        case Events::UI::DeclineReview:
            DeclineReview();
            break;
        default:
            break;
    }
}

void ReviewOverlay::Send(const char* eventName) {
    if (SendAnalytics) SendAnalytics(eventName);
}

void ReviewOverlay::OnGameOver(Enums::DefeatReason reason) {
    // Stored before the branch, because after a question the routine needs the reason when this
    // call has long returned.
    GameOverData = reason;
    PromptOverlay* prompt = Prompt ? Prompt : PromptOverlay::Instance;
    const Localization* l = LocalizationManager::TextsFor(Texts);
    // A missing dialog, text record or milestone skips the question, never the game-over screen.
    // The stored values are read only once the pointer tests have passed.
    if (prompt && l && MilestoneInRun &&
        LocalDataHelper::PlayCount() >= Constants::Social::PlayCountBeforeRate &&
        LocalDataHelper::OfferReview()) {
        Send(PromptReviewEvent);
        prompt->ShowPrompt(l->ReviewPrompt, Events::UI::AcceptReview, Events::UI::DeclineReview);
        return;
    }
    EventManager::Global()->Fire(Events::UI::ShowGameOver, GameOverData);
}

void ReviewOverlay::AcceptReview() {
    Send(AcceptReviewEvent);
    // With no opener or no address nothing opens, but the answer is still stored and the game-over
    // screen still follows.
    if (OpenAddress && !StoreRatingAddress.empty()) OpenAddress(StoreRatingAddress);
    LocalDataHelper::SetOfferReview(false);
    // Kept at once: an answered question must not come back after the app is closed.
    CachedPrefs::Flush();
    StartRoutine(ShowGameOverSoon());
}

void ReviewOverlay::DeclineReview() {
    Send(RejectReviewEvent);
    StartRoutine(ShowGameOverSoon());
}

engine::Routine ReviewOverlay::ShowGameOverSoon() {
    // Without this wait ShowGameOver could go out from inside the handling of the answer's own
    // event.
    co_await Wait::One;
    EventManager::Global()->Fire(Events::UI::ShowGameOver, GameOverData);
}

}  // namespace game
