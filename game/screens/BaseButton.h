// The pressable button of the screens: grows a little while pressed, tells the interface sound
// that it was touched (UI.Interact), and calls its action on a click.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/PointerHandler.h"
#include "game/framework/BaseComponent.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class BaseButton : public BaseComponent, public engine::PointerHandler {
public:
    // Designer-set: the enlargement while pressed.
    float Scale = 1.05f;
    // Set when created from the object's scale.
    engine::Vector3 DefaultScale{1.0f, 1.0f, 1.0f};
    engine::Vector3 HoverScale{1.0f, 1.0f, 1.0f};
    // What a click (down and up on the button) does.
    std::function<void()> OnClick;

    void OnCreate() override;
    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    void OnPointerExit(const engine::PointerEventData& data) override;
    void OnPointerClick(const engine::PointerEventData& data) override;

    // A rounded button with a centred caption (which takes no ray casts); the caption is the
    // button's first text child. Touches on it belong to the interface, not to the raft.
    static BaseButton& Create(engine::GameObject& parent, std::string_view name,
                              engine::Vector2 anchoredPosition, engine::Vector2 size,
                              engine::Color background, float scale, int fontSize = 40,
                              engine::Color captionColor = engine::Color::White());
};

}  // namespace game
