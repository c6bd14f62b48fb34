// The yes/no dialog: shows a text with an accept and a decline button and answers by firing the
// event id it was given for the button pressed.
#pragma once

#include <array>
#include <string_view>

#include "game/framework/BaseComponent.h"
#include "game/framework/Events.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace game {

struct Localization;
class BaseButton;

class PromptOverlay : public BaseComponent {
public:
    static inline PromptOverlay* Instance = nullptr;
    static constexpr const char* ShowParameter = "Show";
    static constexpr std::array<int, 1> EventTypes = {Events::Game::Localize};

    ~PromptOverlay() override;

    // Scene references (built by CreatePromptOverlay).
    engine::Animator* Animator = nullptr;
    engine::Text* PromptText = nullptr;
    engine::Text* AcceptText = nullptr;
    engine::Text* DeclineText = nullptr;
    BaseButton* AcceptButton = nullptr;
    BaseButton* DeclineButton = nullptr;
    // The texts the dialog writes; without one, the language manager's current record.
    const Localization* Texts = nullptr;

    // Kept: the answers of the open prompt.
    int AcceptEvent = 0;
    int DeclineEvent = 0;

    void ShowPrompt(std::string_view promptText, int acceptEvent, int declineEvent);
    // Bound to the buttons. A prompt is answered once: a second press while it fades out, or a
    // press with no prompt open, does nothing.
    void AcceptPrompt();
    void DeclinePrompt();
    void HidePrompt();
    bool IsShown() const { return _shown; }

    void OnCreate() override;
    void OnFirstFrame() override;
    void SubscribeEvents() override;
    void OnEvent(int eventName, const Payload& data) override;

private:
    void Localize();
    void Answer(int eventId);

    bool _shown = false;
};

}  // namespace game
