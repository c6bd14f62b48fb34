// The frame both social screens share: a card over the game with a title and a close button,
// faded in when shown and out when closed, holding the touches while it is up.
#pragma once

#include "engine/core/Color.h"
#include "game/framework/BaseComponent.h"
#include "game/screens/ScreenPalette.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Scene;
class Text;
}  // namespace engine

namespace game {

struct Localization;
struct SocialScreenText;
struct SocialScreenTexts;

namespace SocialPanelStyle {
using ScreenPalette::Gold;
using ScreenPalette::Ink;
using ScreenPalette::Soft;
inline constexpr engine::Color Card = ScreenPalette::Card(0.96f);
inline const engine::Color Backdrop{0.0f, 0.02f, 0.06f, 0.6f};
inline const engine::Color Panel{1.0f, 1.0f, 1.0f, 0.06f};
inline constexpr engine::Color Close = ScreenPalette::Blue;
}  // namespace SocialPanelStyle

class SocialPanel : public BaseComponent {
public:
    static constexpr float FadeDuration = 0.25f;
    // Above the game-over and options screens.
    static constexpr int SortOrder = 40;

    engine::CanvasGroup* Group = nullptr;
    engine::Text* Title = nullptr;
    engine::Text* CloseText = nullptr;
    const SocialScreenTexts* ScreenTexts = nullptr;
    // The game's texts; without one, the language manager's current.
    const Localization* Texts = nullptr;

    bool IsShown() const { return _shown; }
    void Show();
    void Hide();
    void OnUpdate() override;

protected:
    // Writes the screen's contents in the given language.
    virtual void Refresh(const SocialScreenText& words, const Localization* texts) = 0;

private:
    bool _shown = false;
};

// The canvas ("name", with the group) and its card; the panel component is added by the caller.
struct SocialPanelParts {
    engine::GameObject* Root = nullptr;
    engine::GameObject* Card = nullptr;
    engine::CanvasGroup* Group = nullptr;
    engine::Text* Title = nullptr;
    engine::Button* Close = nullptr;
};
SocialPanelParts BuildSocialPanel(engine::Scene& scene, const char* name);
// A label that lets touches through to what is under it.
engine::Text& SocialLabel(engine::GameObject& parent, const char* name, int size, float x, float y,
                          float width, float height, const engine::Color& color, bool left);
// Wires the parts into the panel.
void AttachSocialPanel(SocialPanel& panel, const SocialPanelParts& parts,
                       const SocialScreenTexts& texts);

}  // namespace game
