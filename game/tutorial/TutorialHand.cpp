/*
 * Binds the float properties that an animator writes to the parts of a touch gesture. Alphas and
 * the ring's scale go straight to their targets, while the hand's offset and press are kept and
 * laid out together by Place(), so they may arrive in any order.
 */
#include "game/tutorial/TutorialHand.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace game {

void TutorialHand::OnCreate() {
    RegisterProperty(TextAlphaProperty, [this](float a) {
        if (TextGroup) TextGroup->Alpha = a;
    });
    RegisterProperty(HandAlphaProperty, [this](float a) {
        if (HandImage) HandImage->SetAlpha(a);
    });
    RegisterProperty(HandXProperty, [this](float x) {
        _offset.x = x;
        Place();
    });
    RegisterProperty(HandYProperty, [this](float y) {
        _offset.y = y;
        Place();
    });
    RegisterProperty(HandPressProperty, [this](float s) {
        _press = s;
        Place();
    });
    RegisterProperty(RingAlphaProperty, [this](float a) {
        if (RingImage) RingImage->SetAlpha(a);
    });
    RegisterProperty(RingScaleProperty, [this](float s) {
        if (Ring) Ring->transform().SetLocalScale({s, s, 1.0f});
    });
    Place();
}

void TutorialHand::Place() {
    if (!Hand) return;
    // The hand presses about its fingertip, which stays on the touched point.
    const engine::Vector2 tip = FingerTipOffset;
    // Scaling acts about the picture's centre, so the hand shifts by tip * (1 - _press) to make up
    // for it: a tip of (-10, 80) at press 0.9 moves it by (-1, 8).
    Hand->AnchoredPosition = HandHome + _offset + tip - tip * _press;
    Hand->transform().SetLocalScale({_press, _press, 1.0f});
    if (Ring) Ring->AnchoredPosition = HandHome + _offset + tip;
}

}  // namespace game
