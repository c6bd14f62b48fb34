#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIFactory.h"

namespace {

using engine::Button;
using engine::PointerFrame;
using engine::UIFactory;
using engine::Vector2;

using Log = std::vector<std::string>;

// One pointer step: where it is and what it does this frame.
struct Step {
    Vector2 at;
    bool pressed = false;
    bool released = false;
    bool present = true;
};

class UIEvents : public uitest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        auto& c = UIFactory::CreateCanvas(scene, "Canvas", {1280, 720});
        system = &scene.CreateObject("EventSystem").AddComponent<engine::UIEventSystem>();
        ok = &Make(c.gameObject(), "Ok", {-200, 0});
        cancel = &Make(c.gameObject(), "Cancel", {200, 0});
    }
    Button& Make(engine::GameObject& parent, const std::string& name, Vector2 pos) {
        Button& b = UIFactory::CreateButton(parent, name, name, pos, {200, 100},
                                            engine::Color::Hex(0x3366AA));
        b.OnDown = [this, name] { log.push_back(name + ":down"); };
        b.OnUp = [this, name] { log.push_back(name + ":up"); };
        b.OnExit = [this, name] { log.push_back(name + ":exit"); };
        b.OnClick = [this, name] { log.push_back(name + ":click"); };
        return b;
    }
    Log Run(std::initializer_list<Step> steps, bool touch) {
        log.clear();
        for (const Step& s : steps) {
            PointerFrame p;
            p.position = s.at;
            p.pressed = s.pressed;
            p.released = s.released;
            p.present = s.present;
            p.isTouch = touch;
            p.pointerId = touch ? 7 : -1;
            system->Process(p);
        }
        return log;
    }
    engine::UIEventSystem* system = nullptr;
    Button* ok = nullptr;
    Button* cancel = nullptr;
    Log log;
    const Vector2 onOk{440, 360}, onCancel{840, 360}, outside{640, 600};
};

TEST_F(UIEvents, MousePressAndReleaseSequences) {
    // Press and release on the button: down, up, click; leaving later is the exit.
    EXPECT_EQ(Run({{onOk}, {onOk, true}, {onOk, false, true}, {outside}}, false),
              (Log{"Ok:down", "Ok:up", "Ok:click", "Ok:exit"}));
    // Press, slide off, release outside: exit when leaving, up still goes to the pressed button, no
    // click.
    EXPECT_EQ(Run({{onOk, true}, {outside}, {outside, false, true}}, false),
              (Log{"Ok:down", "Ok:exit", "Ok:up"}));
    // Press on one button, release on the other: up to the first, nothing clicked.
    EXPECT_EQ(Run({{onOk, true}, {onCancel}, {onCancel, false, true}, {outside}}, false),
              (Log{"Ok:down", "Ok:exit", "Ok:up", "Cancel:exit"}));
    // The caption (a child that takes no ray casts) and the image both lead to the button.
    EXPECT_EQ(Run({{onOk + Vector2{90, 0}, true}, {onOk, false, true}, {outside}}, false),
              (Log{"Ok:down", "Ok:up", "Ok:click", "Ok:exit"}));
}

TEST_F(UIEvents, TouchEndsWithAnExit) {
    EXPECT_EQ(
        Run({{onCancel, true}, {onCancel, false, true}, {onCancel, false, false, false}}, true),
        (Log{"Cancel:down", "Cancel:up", "Cancel:click", "Cancel:exit"}));
    EXPECT_EQ(system->Hovered(), nullptr);
}

TEST_F(UIEvents, BlockedOrNonInteractableButtonsGetNothing) {
    auto& group = ok->gameObject().AddComponent<engine::CanvasGroup>();
    group.Interactable = false;
    EXPECT_TRUE(Run({{onOk, true}, {onOk, false, true}, {outside}}, false).empty());
    group.Interactable = true;

    // A panel in front of the button takes the press; it has no handler, so nothing happens.
    auto& canvas = *scene.Find("Canvas");
    UIFactory::CreateImage(canvas, "Cover", engine::ImageShape::Rectangle, {-200, 0}, {300, 300});
    EXPECT_TRUE(Run({{onOk, true}, {onOk, false, true}}, false).empty());
}

// A pointer that stays still is not cast again each frame, but a press always looks at what is
// under it now: a panel that came up under a still mouse takes the press.
TEST_F(UIEvents, APressOfAStillPointerHitsWhatIsUnderItNow) {
    EXPECT_TRUE(Run({{onOk}, {onOk}}, false).empty());
    auto& canvas = *scene.Find("Canvas");
    UIFactory::CreateImage(canvas, "Cover", engine::ImageShape::Rectangle, {-200, 0}, {300, 300});
    EXPECT_EQ(Run({{onOk, true}, {onOk, false, true}}, false), (Log{"Ok:exit"}));
}

TEST_F(UIEvents, AButtonThatGoesAwayWhilePressedIsForgotten) {
    EXPECT_EQ(Run({{onOk, true}}, false), (Log{"Ok:down"}));
    ok->gameObject().SetActive(false);
    EXPECT_TRUE(Run({{onOk, false, true}, {outside}}, false).empty());
    ok->gameObject().SetActive(true);
    Run({{onOk, true}}, false);
    scene.Destroy(ok->gameObject());
    scene.CollectDestroyed();
    EXPECT_EQ(system->Pressed(), nullptr);
    EXPECT_TRUE(Run({{onOk, false, true}, {outside}}, false).empty());
}

TEST_F(UIEvents, ReadsThePointerFromTheInputState) {
    EXPECT_EQ(engine::UIEventSystem::Current(), system);
    engine::InputState::BeginFrame();
    engine::InputState::OnTouch(3, 0, 840, 720 - 360);  // window pixels, y down
    PointerFrame p = engine::UIEventSystem::ReadPointer();
    EXPECT_TRUE(p.isTouch);
    EXPECT_TRUE(p.pressed);
    EXPECT_NEAR(p.position.x, onCancel.x, 1e-3f);
    EXPECT_NEAR(p.position.y, onCancel.y, 1e-3f);
    system->Process(p);
    EXPECT_EQ(log, (Log{"Cancel:down"}));
}

}  // namespace
