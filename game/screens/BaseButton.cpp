/*
 * Gives pointer feedback by switching the object between two scales worked out once at creation,
 * and passes clicks on to a replaceable action. Create assembles the image, its caption and the
 * component on one object.
 */
#include "game/screens/BaseButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "game/framework/Constants.h"
#include "game/framework/EventManager.h"
#include "game/framework/Events.h"

namespace game {

void BaseButton::OnCreate() {
    BaseComponent::OnCreate();
    DefaultScale = transform().LocalScale();
    // Worked out only here, so Scale must be set before this runs and later changes to it have no
    // effect. A default of 1 with Scale 1.05 gives 1.05 while pressed.
    HoverScale = DefaultScale * Scale;
}

void BaseButton::OnPointerDown(const engine::PointerEventData& /*data*/) {
    EventManager::Global()->Fire(Events::UI::Interact);
    transform().SetLocalScale(HoverScale);
}

void BaseButton::OnPointerUp(const engine::PointerEventData& /*data*/) {
    transform().SetLocalScale(DefaultScale);
}

// A pointer that slides off while pressed must not leave the button enlarged.
void BaseButton::OnPointerExit(const engine::PointerEventData& /*data*/) {
    transform().SetLocalScale(DefaultScale);
}

void BaseButton::OnPointerClick(const engine::PointerEventData& /*data*/) {
    // Calling an empty std::function would throw, so a button without an action ignores the click.
    if (OnClick) OnClick();
}

BaseButton& BaseButton::Create(engine::GameObject& parent, std::string_view name,
                               engine::Vector2 anchoredPosition, engine::Vector2 size,
                               engine::Color background, float scale, int fontSize,
                               engine::Color captionColor) {
    engine::UIImage& image = engine::UIFactory::CreateImage(parent, std::string(name),
                                                            engine::ImageShape::RoundedRectangle,
                                                            anchoredPosition, size, background);
    // A quarter of the shorter side: a 400 by 80 button gets a radius of 20.
    image.CornerRadius = 0.25f * std::min(size.x, size.y);
    engine::GameObject& go = image.gameObject();
    go.SetTag(Constants::Tags::UIBlock);
    engine::Text& caption = engine::UIFactory::CreateText(go, std::string(name) + "Caption", "",
                                                          fontSize, {0, 0}, size, captionColor);
    caption.gameObject().GetComponent<engine::RectTransform>()->Stretch();
    caption.RaycastTarget = false;
    caption.Wrap = false;
    return go.AddComponentWith<BaseButton>([&](BaseButton& b) { b.Scale = scale; });
}

}  // namespace game
