/*
 * Checks which interface elements a ray cast at a screen point returns, and in what order. The
 * fixture stacks nested and overlapping images around the screen centre, and the tests compare the
 * names of the hits, front-most first. They then change sort orders, active and enabled states,
 * target flags and canvas groups, one after the other on the same tree, so later expectations rest
 * on the settings made before them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestSupport.h"
#include "app/AllocCounter.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIFactory.h"

namespace {

using engine::CanvasGroup;
using engine::ImageShape;
using engine::UIEventSystem;
using engine::UIFactory;
using engine::UIHit;
using engine::Vector2;

class UIRaycast : public uitest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // Reference = screen, so canvas units are pixels.
        back = &UIFactory::CreateCanvas(scene, "Back", {1280, 720}, 0.5f, 0);
        GameObject& b = back->gameObject();
        // Positions are offsets from the parent's middle, so everything is stacked on the screen
        // centre. In x the panel covers 340 to 940, the button 540 to 740, the label 590 to 690
        // and the sibling 615 to 665.
        panel = &Image(b, "Panel", {0, 0}, {600, 400});
        button = &Image(*panel, "Button", {0, 0}, {200, 100});
        label = &Image(*button, "Label", {0, 0}, {100, 50});
        sibling = &Image(b, "Sibling", {0, 0}, {50, 50});  // later sibling: in front of the panel
    }
    using GameObject = engine::GameObject;
    GameObject& Image(GameObject& parent, const char* name, Vector2 pos, Vector2 size) {
        return UIFactory::CreateImage(parent, name, ImageShape::Rectangle, pos, size).gameObject();
    }
    // Reduces the hits to names in the order returned, so a failed comparison prints something
    // readable. The list is a member and is cleared first, so no hits from an earlier point get
    // in.
    std::vector<std::string> NamesAt(Vector2 p) {
        hits.clear();
        UIEventSystem::RaycastAll(p, hits);
        std::vector<std::string> names;
        for (const UIHit& h : hits) names.push_back(h.gameObject->Name());
        return names;
    }
    engine::Canvas* back = nullptr;
    GameObject *panel = nullptr, *button = nullptr, *label = nullptr, *sibling = nullptr;
    std::vector<UIHit> hits;
    const Vector2 centre{640, 360};
};

using Names = std::vector<std::string>;

TEST_F(UIRaycast, ReturnsFrontMostFirstAcrossSiblingsChildrenAndCanvases) {
    EXPECT_EQ(NamesAt(centre), (Names{"Sibling", "Label", "Button", "Panel"}));
    // x = 720 is past the label's edge at 690 but inside the button's at 740.
    EXPECT_EQ(NamesAt({640 + 80, 360}), (Names{"Button", "Panel"}));
    // x = 890 is past the button as well and still inside the panel, which ends at 940.
    EXPECT_EQ(NamesAt({640 + 250, 360}), (Names{"Panel"}));
    EXPECT_TRUE(NamesAt({10, 10}).empty());

    // A canvas with a higher sort order is in front even though it was made later... and earlier
    // ones too.
    auto& front = UIFactory::CreateCanvas(scene, "Front", {1280, 720}, 0.5f, 5);
    Image(front.gameObject(), "Dialog", {0, 0}, {100, 100});
    auto& under = UIFactory::CreateCanvas(scene, "Under", {1280, 720}, 0.5f, -1);
    Image(under.gameObject(), "Backdrop", {0, 0}, {100, 100});
    // Sort order ranks before creation order: 5, then 0, then -1. "Backdrop" comes last although
    // its canvas was made last.
    EXPECT_EQ(NamesAt(centre),
              (Names{"Dialog", "Sibling", "Label", "Button", "Panel", "Backdrop"}));
}

TEST_F(UIRaycast, SkipsInactiveDisabledAndNonTargetElementsAndNonBlockingGroups) {
    sibling->SetActive(false);
    // The sibling is out of the way by now, so the label would be the first hit if it still
    // counted as a target.
    label->GetComponent<engine::Graphic>()->RaycastTarget = false;
    EXPECT_EQ(NamesAt(centre), (Names{"Button", "Panel"}));

    label->GetComponent<engine::Graphic>()->RaycastTarget = true;
    button->GetComponent<engine::Graphic>()->SetEnabled(false);
    // The disabled graphic is passed through, its child still counts.
    EXPECT_EQ(NamesAt(centre), (Names{"Label", "Panel"}));
    button->GetComponent<engine::Graphic>()->SetEnabled(true);

    CanvasGroup& group = panel->AddComponent<CanvasGroup>();
    group.BlocksRaycasts = false;
    EXPECT_TRUE(NamesAt(centre).empty());
    // A group that ignores its parents starts blocking again below.
    CanvasGroup& inner = button->AddComponent<CanvasGroup>();
    inner.IgnoreParentGroups = true;
    // The panel is missing because its own group still lets rays through; the button's group no
    // longer inherits that, and it covers the label too.
    EXPECT_EQ(NamesAt(centre), (Names{"Label", "Button"}));
    group.BlocksRaycasts = true;
    inner.IgnoreParentGroups = false;

    // An invisible (alpha 0) group still takes ray casts: visibility and blocking are separate.
    group.Alpha = 0;
    EXPECT_EQ(NamesAt(centre), (Names{"Label", "Button", "Panel"}));

    panel->SetActive(false);
    EXPECT_TRUE(NamesAt(centre).empty());
    back->SetEnabled(false);
    // Switched on again so that something would be hit at the centre if the disabled canvas were
    // still cast against.
    sibling->SetActive(true);
    EXPECT_TRUE(NamesAt(centre).empty());
}

TEST_F(UIRaycast, TagsOfHitObjectsTellBlockingElements) {
    panel->SetTag("UIBlock");
    // Goes through the whole list and not just the first hit, so a tagged element blocks even when
    // an untagged one lies in front of it.
    auto blocked = [&](Vector2 p) {
        hits.clear();
        UIEventSystem::RaycastAll(p, hits);
        for (const UIHit& h : hits)
            if (h.gameObject->CompareTag("UIBlock")) return true;
        return false;
    };
    EXPECT_TRUE(blocked({640 + 250, 360}));
    EXPECT_FALSE(blocked({10, 10}));
}

TEST_F(UIRaycast, AllocatesNothingOnceTheListHasRoom) {
    hits.reserve(10);
    // A first cast before counting starts, so that one-time set-up is not charged to the loop.
    UIEventSystem::RaycastAll(centre, hits);
    long long before = AllocCounter::Count();
    // Sweeps x from 600 to 699, across the edges of the sibling and the label, so the number of
    // hits varies. It is at most four, within the ten reserved.
    for (int i = 0; i < 100; ++i)
        UIEventSystem::RaycastAll({600.0f + static_cast<float>(i), 360}, hits);
    EXPECT_EQ(AllocCounter::Count(), before);
    EXPECT_FALSE(hits.empty());
}

}  // namespace
