/*
 * Builds the tutorial overlay in two halves: animation clips made in code, and the interface
 * objects they move. Each clip helper fills a GestureClip with keys for the same seven properties,
 * and Controller ties the clips to six states chosen purely by bool parameters.
 * CreateTutorialOverlay lays out band, text, ring and hand under one canvas root, hands them to a
 * TutorialHand, then adds the animator and last the overlay, which needs the animator's address.
 * From then on the parameters pick a state, and that state's clip drives the alphas, offsets and
 * scales.
 */
#include "game/tutorial/TutorialOverlayView.h"

#include <initializer_list>
#include <memory>
#include <utility>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "game/tutorial/HandShape.h"
#include "game/tutorial/TutorialHand.h"
#include "game/tutorial/TutorialOverlay.h"

namespace game {

using engine::Color;
using engine::UIFactory;
using engine::Vector2;
using Hand = TutorialHand;
using Overlay = TutorialOverlay;

namespace {

// Each size is the side of a square picture. The hand's size also scales the fingertip offset
// further down, so the two stay matched when it changes.
constexpr float kHandSize = 230.0f;
constexpr float kRingSize = 150.0f;
// The hand waits right of and below the middle of the screen, clear of the raft and the waves
// ahead of it.
constexpr Vector2 kHandHome{430.0f, -210.0f};
// Seconds of the cross-fade between two gestures.
constexpr float kBlend = 0.2f;

// One key of a track, its time in seconds from the start of the clip. A key written without an
// ease gets EaseInOut.
struct Key {
    float Time;
    float Value;
    engine::Ease Ease = engine::Ease::EaseInOut;
};

// A clip that keys every property of the gesture, so that no state leaves one where another put
// it.
class GestureClip {
public:
    GestureClip(const char* name, float length)
        : _clip(std::make_shared<engine::AnimationClip>(name, length, true)) {}

    // Adds the keys in the order given and returns the builder, so that calls chain. Every list
    // here starts at zero and ends at the clip's length, so no stretch of the clip is left without
    // a key on either side.
    GestureClip& Track(const char* property, std::initializer_list<Key> keys) {
        for (const Key& k : keys) _clip->AddFloatKey("", property, k.Time, k.Value, k.Ease);
        return *this;
    }
    // Pins a property with two equal keys: a value of 0 in a 2.2-second clip becomes 0 at 0 s and
    // 0 at 2.2 s.
    GestureClip& Hold(const char* property, float value) {
        return Track(property, {{0.0f, value}, {_clip->Length(), value}});
    }
    // Gives the clip away and leaves the builder empty, so it must be the last call: Track or Hold
    // after it would go through a null pointer.
    std::shared_ptr<engine::AnimationClip> Done() { return std::move(_clip); }

private:
    std::shared_ptr<engine::AnimationClip> _clip;
};

// The hand away, and the instruction shown or not (the slide lesson and the tips show it).
std::shared_ptr<engine::AnimationClip> StillClip(const char* name, float textAlpha) {
    // Hand and ring are invisible here, yet their offsets and scales are keyed too, so a blend
    // into this state also brings them back to fixed resting values.
    return GestureClip(name, 0.5f)
        .Hold(Hand::TextAlphaProperty, textAlpha)
        .Hold(Hand::HandAlphaProperty, 0.0f)
        .Hold(Hand::HandXProperty, 0.0f)
        .Hold(Hand::HandYProperty, 0.0f)
        .Hold(Hand::HandPressProperty, 1.0f)
        .Hold(Hand::RingAlphaProperty, 0.0f)
        .Hold(Hand::RingScaleProperty, 0.5f)
        .Done();
}

// The finger comes down, presses, sends out a ring and lifts again.
std::shared_ptr<engine::AnimationClip> TapClip(const char* name, float length, float textAlpha) {
    // The key times are written for a tap of 1.2 seconds, and s fits them to the length asked for.
    // Tap (1.2 s) gives s = 1 and lands at 0.35 s; FastTap (0.45 s) gives s = 0.375, lands at
    // about 0.13 s and has lost its ring by about 0.36 s. The last scaled key is at 0.95 * s,
    // which stays below the length.
    const float s = length / 1.2f;
    // The hand presses only after it has come down, and the ring flashes up at 0.45 * s, the
    // moment the press is deepest. Each track ends on its first value except the ring's scale,
    // whose step from 1.6 back to 0.3 falls while the ring is invisible, so repeats join unseen.
    return GestureClip(name, length)
        .Hold(Hand::TextAlphaProperty, textAlpha)
        .Hold(Hand::HandAlphaProperty, 1.0f)
        .Hold(Hand::HandXProperty, 0.0f)
        .Track(Hand::HandYProperty, {{0.0f, 70.0f},
                                     {0.35f * s, 0.0f},
                                     {0.6f * s, 0.0f},
                                     {0.9f * s, 70.0f},
                                     {length, 70.0f}})
        .Track(Hand::HandPressProperty, {{0.0f, 1.0f},
                                         {0.35f * s, 1.0f},
                                         {0.45f * s, 0.84f},
                                         {0.6f * s, 0.84f},
                                         {0.7f * s, 1.0f},
                                         {length, 1.0f}})
        .Track(Hand::RingAlphaProperty, {{0.0f, 0.0f},
                                         {0.42f * s, 0.0f, engine::Ease::Constant},
                                         {0.45f * s, 0.95f},
                                         {0.95f * s, 0.0f},
                                         {length, 0.0f}})
        .Track(Hand::RingScaleProperty, {{0.0f, 0.3f},
                                         {0.42f * s, 0.3f, engine::Ease::Constant},
                                         {0.95f * s, 1.6f, engine::Ease::EaseOut},
                                         {length, 1.6f}})
        .Done();
}

// The finger presses and stays down while the ring swells: hold on.
std::shared_ptr<engine::AnimationClip> HoldClip() {
    // The press is at its deepest from 0.5 s to 1.6 s, and the ring grows from 0.35 to 1.25 over
    // exactly that span, so its growth shows how long the finger stays down. Move the two tracks
    // together.
    return GestureClip("Hold", 2.2f)
        .Hold(Hand::TextAlphaProperty, 1.0f)
        .Track(Hand::HandAlphaProperty, {{0.0f, 0.0f}, {0.2f, 1.0f}, {2.0f, 1.0f}, {2.2f, 0.0f}})
        .Hold(Hand::HandXProperty, 0.0f)
        .Track(Hand::HandYProperty,
               {{0.0f, 70.0f}, {0.4f, 0.0f}, {1.7f, 0.0f}, {2.0f, 70.0f}, {2.2f, 70.0f}})
        .Track(
            Hand::HandPressProperty,
            {{0.0f, 1.0f}, {0.4f, 1.0f}, {0.5f, 0.84f}, {1.6f, 0.84f}, {1.7f, 1.0f}, {2.2f, 1.0f}})
        .Track(Hand::RingAlphaProperty, {{0.0f, 0.0f},
                                         {0.45f, 0.0f, engine::Ease::Constant},
                                         {0.55f, 0.9f},
                                         {1.6f, 0.9f},
                                         {1.75f, 0.0f},
                                         {2.2f, 0.0f}})
        .Track(Hand::RingScaleProperty,
               {{0.0f, 0.35f}, {0.5f, 0.35f}, {1.6f, 1.25f, engine::Ease::EaseOut}, {2.2f, 1.25f}})
        .Done();
}

// The finger presses and drags down, the ring under it marking the touch.
std::shared_ptr<engine::AnimationClip> SwipeClip() {
    // The drag runs from 0.35 s to 1.2 s: the hand falls 260 units, from 110 to -150, and drifts
    // 30 to the left. The press is released as the motion stops. The hand ends far from where it
    // began, so its alpha is zero at both ends to hide the jump back to 160.
    return GestureClip("Swipe", 1.8f)
        .Hold(Hand::TextAlphaProperty, 1.0f)
        .Track(Hand::HandAlphaProperty, {{0.0f, 0.0f}, {0.15f, 1.0f}, {1.55f, 1.0f}, {1.8f, 0.0f}})
        .Track(Hand::HandXProperty, {{0.0f, 0.0f}, {0.35f, 0.0f}, {1.2f, -30.0f}, {1.8f, -30.0f}})
        .Track(Hand::HandYProperty,
               {{0.0f, 160.0f}, {0.35f, 110.0f}, {1.2f, -150.0f}, {1.8f, -150.0f}})
        .Track(Hand::HandPressProperty, {{0.0f, 1.0f},
                                         {0.35f, 1.0f},
                                         {0.45f, 0.84f},
                                         {1.2f, 0.84f},
                                         {1.35f, 1.0f},
                                         {1.8f, 1.0f}})
        .Track(Hand::RingAlphaProperty, {{0.0f, 0.0f},
                                         {0.4f, 0.0f, engine::Ease::Constant},
                                         {0.45f, 0.85f},
                                         {1.2f, 0.85f},
                                         {1.35f, 0.0f},
                                         {1.8f, 0.0f}})
        .Hold(Hand::RingScaleProperty, 0.45f)
        .Done();
}

// Builds six states with one any-state transition into each. The conditions exclude one another
// and cover every case, so whatever the parameters are, exactly one transition matches and the
// order of adding them does not decide the outcome.
std::shared_ptr<const engine::AnimatorController> Controller() {
    auto c = std::make_shared<engine::AnimatorController>();
    // The order of this list is the priority, and it must match the order of the states below,
    // because the loop pairs the two by index.
    const char* gestures[] = {Overlay::ShowSwipeParameter, Overlay::ShowHoldParameter,
                              Overlay::ShowTapParameter, Overlay::ShowFastTapParameter};
    c->AddBool(Overlay::StartedParameter);
    for (const char* g : gestures) c->AddBool(g);
    const int hidden = c->AddState("Hidden", StillClip("Hidden", 0.0f));
    const int text = c->AddState("Text", StillClip("Text", 1.0f));
    // A braced list is evaluated left to right, so the states are added in the order written.
    // FastTap is the one gesture that passes a text alpha of 0 and so plays without the
    // instruction.
    const int states[] = {c->AddState("Swipe", SwipeClip()), c->AddState("Hold", HoldClip()),
                          c->AddState("Tap", TapClip("Tap", 1.2f, 1.0f)),
                          c->AddState("FastTap", TapClip("FastTap", 0.45f, 0.0f))};
    // The first gesture asked for wins; without one the instruction shows alone while the lesson
    // has started, and nothing shows otherwise.
    for (int i = 0; i < 4; ++i) {
        // Each gesture asks that the ones before it are off. With hold and tap both set, Hold (i =
        // 1) needs only swipe off and is entered, while Tap (i = 2) also needs hold off and is
        // barred. The started parameter is not asked here, so a gesture can show without it.
        auto t = c->AddAnyStateTransition(states[i]);
        for (int j = 0; j < i; ++j) t.WhenNot(gestures[j]);
        t.When(gestures[i]).Duration(kBlend);
    }
    auto toText = c->AddAnyStateTransition(text);
    for (const char* g : gestures) toText.WhenNot(g);
    toText.When(Overlay::StartedParameter).Duration(kBlend);
    auto toHidden = c->AddAnyStateTransition(hidden);
    for (const char* g : gestures) toHidden.WhenNot(g);
    toHidden.WhenNot(Overlay::StartedParameter).Duration(kBlend);
    // The starting state agrees with the zero alphas that band, ring and hand are built with.
    c->SetDefaultState(hidden);
    return c;
}

}  // namespace

TutorialOverlay& CreateTutorialOverlay(engine::Scene& scene, const TutorialSettings& settings,
                                       ITutorialReaders* readers) {
    // Above the in-game layer, below the screens that cover a run.
    engine::Canvas& canvas = UIFactory::CreateCanvas(scene, "Tutorial", {1920, 1080}, 0.5f, 15);
    engine::GameObject& root = canvas.gameObject();

    // The instruction on a soft dark band, clear of the score and the chain at the sides; it takes
    // no touches, so the raft gets them all.
    engine::UIImage& band =
        UIFactory::CreateImage(root, "Instruction", engine::ImageShape::RoundedRectangle, {0, 250},
                               {1100, 150}, Color(0.02f, 0.1f, 0.2f, 0.62f));
    band.CornerRadius = 48;
    band.RaycastTarget = false;
    engine::CanvasGroup& textGroup = band.gameObject().AddComponent<engine::CanvasGroup>();
    textGroup.Alpha = 0.0f;
    textGroup.BlocksRaycasts = false;
    // The text box is 60 units narrower and 10 lower than the band, which leaves a margin of 30 at
    // each side and 5 above and below.
    engine::Text& text = UIFactory::CreateText(band.gameObject(), "Text", "", 44, {0, 0},
                                               {1040, 140}, Color::White());
    text.RaycastTarget = false;

    // Ring and hand share one home position, and both start at alpha zero until a clip brings them
    // in.
    engine::UIImage& ring =
        UIFactory::CreateImage(root, "Ring", engine::ImageShape::Bitmap, kHandHome,
                               {kRingSize, kRingSize}, Color(1.0f, 1.0f, 1.0f, 0.0f));
    ring.Source = &HandShape::Ring();
    ring.RaycastTarget = false;
    engine::UIImage& hand =
        UIFactory::CreateImage(root, "Hand", engine::ImageShape::Bitmap, kHandHome,
                               {kHandSize, kHandSize}, Color(1.0f, 1.0f, 1.0f, 0.0f));
    hand.Source = &HandShape::Hand();
    hand.RaycastTarget = false;

    root.AddComponentWith<TutorialHand>([&](TutorialHand& h) {
        h.TextGroup = &textGroup;
        h.Hand = hand.gameObject().GetComponent<engine::RectTransform>();
        h.HandImage = &hand;
        h.Ring = ring.gameObject().GetComponent<engine::RectTransform>();
        h.RingImage = &ring;
        h.HandHome = kHandHome;
        // The fingertip is given as a fraction of the picture's side, so it is scaled by the drawn
        // size: a fraction of 0.1 would become 23 units.
        h.FingerTipOffset = {HandShape::FingerTip.x * kHandSize,
                             HandShape::FingerTip.y * kHandSize};
    });
    // Added after TutorialHand, so that the component whose properties the clips name is already
    // on the object.
    engine::Animator& animator = root.AddComponentWith<engine::Animator>([](engine::Animator& a) {
        a.SetController(Controller());
        // The gestures play at their own pace while the game runs slowly.
        a.Mode = engine::Animator::UpdateMode::UnscaledTime;
    });
    return root.AddComponentWith<TutorialOverlay>([&](TutorialOverlay& o) {
        // The overlay derives from TutorialSettings, and this assigns that base part by value, so
        // the caller's record need not outlive the call. The readers are kept as a bare pointer
        // and must stay alive for as long as the overlay uses them.
        static_cast<TutorialSettings&>(o) = settings;
        o.Animator = &animator;
        o.TutorialText = &text;
        o.Readers = readers;
    });
}

}  // namespace game
