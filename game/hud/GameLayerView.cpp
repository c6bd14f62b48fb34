/*
 * Builds the widget tree of the heads-up display in code and hands its parts to a GameLayer.
 * CreateGameLayer makes the canvas, then the groups under it, then the GameLayer with pointers to
 * what was built, and last the animator whose controller fades the layer and the checkpoint line.
 * Small helpers apply the shared look and take texts and images out of touch handling. Positions
 * count from each element's anchor with y growing upwards, so offsets down from the top edge are
 * negative.
 */
#include "game/hud/GameLayerView.h"

#include <memory>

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
#include "game/hud/GameLayer.h"
#include "game/ui/AlphaFade.h"

namespace game {

using engine::Color;
using engine::TextAnchor;
using engine::UIFactory;
using engine::Vector2;

namespace {

const Color kInk = Color::Hex(0xFFFFFF);
const Color kGold = Color::Hex(0xFFD34E);
const Color kShadowPanel(0.02f, 0.08f, 0.16f, 0.35f);

const Color kShadow(0.02f, 0.1f, 0.2f, 0.6f);

// Keeps the layer's texts out of the way of the touches that steer the raft.
template <typename T>
T& Passive(T& graphic) {
    graphic.RaycastTarget = false;
    return graphic;
}

// Texts over the open sky and sea get a soft shadow, so they read over every colour.
engine::Text& Shadowed(engine::Text& text) {
    text.ShadowColor = kShadow;
    text.ShadowOffset = {3.0f, -3.0f};
    return Passive(text);
}

// Dereferences without a check, so it is only for components whose object carries a RectTransform,
// as the factory's texts do here.
engine::RectTransform& RectOf(engine::Component& c) {
    return *c.gameObject().GetComponent<engine::RectTransform>();
}

// The layer's and the checkpoint line's alphas over one fade.
std::shared_ptr<engine::AnimationClip> Fade(const char* name, float duration, float hudFrom,
                                            float hudTo, float checkpointFrom, float checkpointTo) {
    return AlphaFade(
        name, duration,
        {{"HudAlpha", hudFrom, hudTo}, {"CheckpointAlpha", checkpointFrom, checkpointTo}});
}

// Shown and CheckpointOff look alike once their fades end (layer at 1, checkpoint at 0), but they
// are separate states because their fades start from different alphas. Setting Show and then
// ShowCheckpoint runs Hidden, Shown, Checkpoint; clearing ShowCheckpoint runs CheckpointOff, and
// clearing Show leads to Hide from any of the three visible states.
std::shared_ptr<const engine::AnimatorController> HudController(float fade) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddBool(GameLayer::ShowParameter);
    c->AddBool(GameLayer::ShowCheckpointParameter);
    c->AddBool(GameLayer::ShowQuestParameter);
    const int hidden = c->AddState("Hidden", Fade("Hidden", fade, 0, 0, 0, 0));
    const int show = c->AddState("Shown", Fade("Show", fade, 0, 1, 0, 0));
    const int checkpoint = c->AddState("Checkpoint", Fade("Checkpoint", fade, 1, 1, 0, 1));
    const int hide = c->AddState("Hide", Fade("Hide", fade, 1, 0, 1, 0));
    const int checkpointOff = c->AddState("CheckpointOff", Fade("CheckpointOff", fade, 1, 1, 1, 0));
    c->AddTransition(hidden, show).When(GameLayer::ShowParameter);
    // Nothing leads back to Hidden, so a layer that has been hidden waits in Hide; without this
    // transition it could be shown only once.
    c->AddTransition(hide, show).When(GameLayer::ShowParameter);
    c->AddTransition(show, hide).WhenNot(GameLayer::ShowParameter);
    c->AddTransition(checkpointOff, hide).WhenNot(GameLayer::ShowParameter);
    c->AddTransition(checkpoint, hide).WhenNot(GameLayer::ShowParameter);
    c->AddTransition(show, checkpoint).When(GameLayer::ShowCheckpointParameter);
    c->AddTransition(checkpointOff, checkpoint).When(GameLayer::ShowCheckpointParameter);
    c->AddTransition(checkpoint, checkpointOff).WhenNot(GameLayer::ShowCheckpointParameter);
    c->SetDefaultState(hidden);
    return c;
}

}  // namespace

GameLayer& CreateGameLayer(engine::Scene& scene, const GameLayerSettings& settings) {
    engine::Canvas& canvas = UIFactory::CreateCanvas(scene, "GameLayer", {1920, 1080}, 0.5f, 10);
    engine::GameObject& root = canvas.gameObject();
    engine::CanvasGroup& hud = root.AddComponent<engine::CanvasGroup>();
    // Matches the controller's Hidden state, so the layer is already invisible before the animator
    // first writes its alpha.
    hud.Alpha = 0.0f;
    hud.BlocksRaycasts = false;
    hud.Interactable = false;

    // Top left: the distance, the chain below it.
    engine::Text& distance = Shadowed(UIFactory::CreateText(
        root, "Distance", "0", 72, {60, -34}, {600, 90}, kInk, TextAnchor::UpperLeft, {0, 1}));
    // With the pivot in the top-left corner, {60, -34} is the place of that corner: the box covers
    // 34 to 124 units below the top edge, clear of the first chain entry, which starts at 170 in
    // the default settings.
    RectOf(distance).Pivot = {0, 1};
    // The container sits in the same corner at {0, 0}, so ChainPosition counts from the canvas
    // corner. By default entries step 58 down and are 56 high, and the fifth ends at 170 + 4 * 58
    // + 56 = 458, within the container's 600.
    engine::RectTransform& chain =
        UIFactory::CreateElement(root, "Chain", {0, 0}, {900, 600}, {0, 1}, {0, 1});
    engine::Text& entry = Shadowed(UIFactory::CreateText(chain.gameObject(), "ChainEntry", "", 40,
                                                         settings.ChainPosition, {820, 56}, kGold,
                                                         TextAnchor::MiddleLeft, {0, 1}));
    RectOf(entry).Pivot = {0, 1};

    // Top right: the spirit points.
    engine::Text& points = Shadowed(UIFactory::CreateText(
        root, "Points", "0", 72, {-60, -34}, {600, 90}, kGold, TextAnchor::UpperRight, {1, 1}));
    RectOf(points).Pivot = {1, 1};
    engine::Text& debug = Passive(UIFactory::CreateText(
        root, "Debug", "", 28, {-60, -140}, {500, 140}, kInk, TextAnchor::UpperRight, {1, 1}));
    RectOf(debug).Pivot = {1, 1};

    // Top centre: the checkpoint ahead (label with an arrow, and the metres left).
    engine::RectTransform& checkpoint =
        UIFactory::CreateElement(root, "Checkpoint", {0, -40}, {700, 130}, {0.5f, 1}, {0.5f, 1});
    engine::CanvasGroup& checkpointGroup =
        checkpoint.gameObject().AddComponent<engine::CanvasGroup>();
    checkpointGroup.Alpha = 0.0f;
    engine::Text& label =
        Shadowed(UIFactory::CreateText(checkpoint.gameObject(), "Label", "", 34, {0, -26},
                                       {700, 48}, kInk, TextAnchor::MiddleCenter, {0.5f, 1}));
    engine::UIImage& arrow =
        Passive(UIFactory::CreateImage(checkpoint.gameObject(), "Arrow", engine::ImageShape::Tick,
                                       {0, -26}, {34, 34}, kGold, {0.5f, 1}));
    engine::Text& left =
        Shadowed(UIFactory::CreateText(checkpoint.gameObject(), "Left", "", 52, {0, -84}, {700, 64},
                                       kGold, TextAnchor::MiddleCenter, {0.5f, 1}));

    // Upper centre: the milestone just reached.
    engine::RectTransform& milestone =
        UIFactory::CreateElement(root, "Milestone", {0, 170}, {1400, 220});
    engine::CanvasGroup& milestoneGroup =
        milestone.gameObject().AddComponent<engine::CanvasGroup>();
    milestoneGroup.Alpha = 0.0f;
    engine::Text& discovered = Shadowed(UIFactory::CreateText(milestone.gameObject(), "Discovered",
                                                              "", 40, {0, 50}, {1400, 60}, kGold));
    engine::Text& name = Shadowed(
        UIFactory::CreateText(milestone.gameObject(), "Name", "", 84, {0, -30}, {1400, 110}, kInk));

    // The quest banner hangs above the top edge and slides down into view.
    engine::RectTransform& banner =
        UIFactory::CreateElement(root, "QuestBanner", {0, 0}, {1500, 110}, {0.5f, 1}, {0.5f, 0});
    // The banner's pivot is its bottom centre, so at y 0 it rests just above the top edge; at the
    // default QuestShowY of -150 it covers 40 to 150 units below that edge. Its position hides it,
    // which is why this group, unlike the others, is not set to alpha 0.
    engine::CanvasGroup& bannerGroup = banner.gameObject().AddComponent<engine::CanvasGroup>();
    Passive(UIFactory::CreateImage(banner.gameObject(), "Panel",
                                   engine::ImageShape::RoundedRectangle, {0, 0}, {1500, 110},
                                   kShadowPanel))
        .CornerRadius = 28;
    engine::Text& quest = Passive(
        UIFactory::CreateText(banner.gameObject(), "Quest", "", 44, {0, 0}, {1100, 100}, kInk));
    quest.Wrap = false;
    engine::UIImage& tick =
        Passive(UIFactory::CreateImage(banner.gameObject(), "Tick", engine::ImageShape::Tick,
                                       {0, 0}, {48, 48}, Color::Hex(0x7BE07B)));
    engine::RectTransform& stars = UIFactory::CreateElement(banner.gameObject(), "Stars", {0, 0},
                                                            {150, 48}, {0.5f, 0.5f}, {1, 0.5f});

    // The lambda captures by reference, so it has to run before this function returns. The
    // addresses it stores are those of the components, not of the local references, and stay good
    // as long as those components exist.
    GameLayer& layer = root.AddComponentWith<GameLayer>([&](GameLayer& g) {
        // Assigns only the settings part; the cast keeps the layer's other members untouched.
        static_cast<GameLayerSettings&>(g) = settings;
        g.HudGroup = &hud;
        g.CheckpointGroup = &checkpointGroup;
        g.DistanceText = &distance;
        g.PointsText = &points;
        g.DebugText = &debug;
        g.BaseChainText = &entry;
        g.ChainContent = &chain;
        g.CheckpointLabelText = &label;
        g.CheckpointArrow = &arrow;
        g.CheckpointDistanceText = &left;
        g.MilestonCanvas = &milestoneGroup;
        g.DiscoveredText = &discovered;
        g.MilestoneNameText = &name;
        g.QuestCanvas = &bannerGroup;
        g.Quest = &quest;
        g.Tick = &tick;
        g.StarGroup = &stars;
        // Star centres fall at -124, -74 and -24 from the group's right edge, so index 0 is the
        // leftmost; 46 wide on a step of 50, they fit the group's 150.
        for (int i = 0; i < 3; ++i)
            g.Stars[static_cast<std::size_t>(i)] = &Passive(UIFactory::CreateImage(
                stars.gameObject(), "Star", engine::ImageShape::Star,
                {-24.0f - 50.0f * static_cast<float>(2 - i), 0}, {46, 46}, kGold, {1, 0.5f}));
    });
    // Added after the layer, so Animator is still null while the layer itself is being added.
    layer.Animator = &root.AddComponent<engine::Animator>(HudController(settings.FadeDuration));
    return layer;
}

}  // namespace game
