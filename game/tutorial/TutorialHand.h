// The gesture of the lessons on screen: the instruction panel, the hand and the ring of a touch,
// moved and faded through float properties that the overlay's animator drives.
#pragma once

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class UIImage;
}  // namespace engine

namespace game {

class TutorialHand : public engine::Component, public engine::AnimationEventReceiver {
public:
    // Animated properties.
    static constexpr const char* TextAlphaProperty = "TextAlpha";
    static constexpr const char* HandAlphaProperty = "HandAlpha";
    static constexpr const char* HandXProperty = "HandX";
    static constexpr const char* HandYProperty = "HandY";
    static constexpr const char* HandPressProperty = "HandPress";
    static constexpr const char* RingAlphaProperty = "RingAlpha";
    static constexpr const char* RingScaleProperty = "RingScale";

    // Scene references (built with the overlay).
    engine::CanvasGroup* TextGroup = nullptr;
    engine::RectTransform* Hand = nullptr;
    engine::UIImage* HandImage = nullptr;
    engine::RectTransform* Ring = nullptr;
    engine::UIImage* RingImage = nullptr;
    // Where the hand rests (canvas units) and where its fingertip lies from the hand's centre.
    engine::Vector2 HandHome{};
    engine::Vector2 FingerTipOffset{};

    void OnCreate() override;

private:
    void Place();

    engine::Vector2 _offset{};
    float _press = 1.0f;
};

}  // namespace game
