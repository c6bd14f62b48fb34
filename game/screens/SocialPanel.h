// The frame both social screens share: a card over the game with a title and a close button,
// faded in when shown and out when closed, holding the touches while it is up.
#pragma once

#include "engine/core/Color.h"
#include "game/framework/BaseComponent.h"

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
inline const engine::Color Ink = engine::Color::Hex(0xFFFFFF);
inline const engine::Color Soft{0.85f, 0.92f, 1.0f, 0.85f};
inline const engine::Color Gold = engine::Color::Hex(0xFFD34E);
inline const engine::Color Card{0.03f, 0.12f, 0.22f, 0.96f};
inline const engine::Color Backdrop{0.0f, 0.02f, 0.06f, 0.6f};
inline const engine::Color Panel{1.0f, 1.0f, 1.0f, 0.06f};
inline const engine::Color Close = engine::Color::Hex(0x2F7DD1);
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
