/*
 * Runs one yes/no question at a time. ShowPrompt stores the two event ids and raises the shown
 * flag; a button press goes through Answer, which hides the dialog and fires the id that belongs
 * to that button, and whoever asked listens for it. The flag, not the animator, decides whether a
 * press counts. The button labels are rewritten on the first frame and again at each Localize
 * event.
 */
#include "game/screens/PromptOverlay.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/framework/EventManager.h"
#include "game/localization/Localization.h"
#include "game/localization/LocalizationManager.h"
#include "game/screens/OverlayGroup.h"

namespace game {

PromptOverlay::~PromptOverlay() {
    // Another dialog may have taken Instance in its own OnCreate since, so only the one still
    // registered clears it.
    if (Instance == this) Instance = nullptr;
}

void PromptOverlay::OnCreate() {
    BaseComponent::OnCreate();
    Instance = this;
}

void PromptOverlay::OnFirstFrame() {
    Localize();
}

void PromptOverlay::SubscribeEvents() {
    EventManager::Global()->Subscribe(this, EventTypes);
}

void PromptOverlay::OnEvent(int eventName, const Payload& /*data*/) {
    if (eventName == Events::Game::Localize) Localize();
}

void PromptOverlay::Localize() {
    const Localization* l = LocalizationManager::TextsFor(Texts);
    if (!l) return;
    if (AcceptText) AcceptText->SetText(l->Accept);
    if (DeclineText) DeclineText->SetText(l->Decline);
    // The question is the text the dialog is given; laid out now, it shows without a pause.
    if (PromptText) PromptText->Prewarm(l->ReviewPrompt);
    if (OverlayGroup* group = gameObject().GetComponent<OverlayGroup>()) group->LayoutTexts();
}

void PromptOverlay::ShowPrompt(std::string_view promptText, int acceptEvent, int declineEvent) {
    if (PromptText) PromptText->SetText(promptText);
    // Overwrites the ids of a question that is still open; that one then gets no answer event.
    AcceptEvent = acceptEvent;
    DeclineEvent = declineEvent;
    _shown = true;
    if (Animator) Animator->SetBool(ShowParameter, true);
}

void PromptOverlay::Answer(int eventId) {
    if (!_shown) return;
    // Hidden first: an answer may open the next prompt.
    HidePrompt();
    EventManager::Global()->Fire(eventId);
}

void PromptOverlay::AcceptPrompt() {
    Answer(AcceptEvent);
}

void PromptOverlay::DeclinePrompt() {
    Answer(DeclineEvent);
}

// Closes without firing either id, so the asker hears nothing; an answer goes through Answer
// instead.
void PromptOverlay::HidePrompt() {
    _shown = false;
    if (Animator) Animator->SetBool(ShowParameter, false);
}

}  // namespace game
