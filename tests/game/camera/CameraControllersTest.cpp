/*
 * Checks two camera controllers against changes of the screen shape. The first turns an aspect
 * ratio sent over the event bus into a field of view for its cameras, and on the desktop steps
 * through a list of resolutions. The second moves an anchor object between two offsets as the
 * screen gets narrower, while a title below it holds its world position. Screen, input and
 * platform are reached through static calls, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/input/InputState.h"
#include "engine/input/Platform.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/camera/AspectRatioCameraController.h"
#include "game/camera/MainCameraController.h"
#include "game/framework/EventManager.h"
#include "game/framework/Events.h"
#include "tests/game/GameContextFixture.h"

namespace {

using engine::Vector3;
using game::AspectRatioCameraController;
using game::MainCameraController;

class CameraControllersTest : public game::testing::GameContextFixture {
protected:
    // Screen and platform have to be in place before a controller is made, since it may already
    // apply its first resolution at that point. With no platform named, a test runs as on the
    // desktop.
    void SetUp() override {
        GameContextFixture::SetUp();
        engine::InputState::Reset();
        engine::InputState::SetScreen(1280, 720, 96);
        engine::Platform::ResetForTesting();
    }
    void TearDown() override {
        engine::Platform::ResetForTesting();
        engine::InputState::Reset();
    }

    // A primary camera at the portrait field of view and a second camera that follows it.
    MainCameraController& MakeController(std::vector<engine::Vector2> resolutions) {
        engine::GameObject& object = scene.CreateObject("Main Camera");
        primary = &object.AddComponentWith<engine::Camera>(
            [](engine::Camera& c) { c.FieldOfView = 80.0f; });
        overlay = &scene.CreateObject("Overlay Camera").AddComponent<engine::Camera>();
        return object.AddComponentWith<MainCameraController>([&](MainCameraController& m) {
            m.PrimaryCamera = primary;
            m.Cameras = {primary, overlay};
            m.Resolutions = std::move(resolutions);
        });
    }

    engine::Camera* primary = nullptr;
    engine::Camera* overlay = nullptr;
};

TEST_F(CameraControllersTest, ZoomFollowsTheViewAndWidensOnSquarerScreens) {
    // The platform is named before the controller is made, which keeps ResolutionIndex at -1 and
    // the screen size in the hands of the test.
    engine::Platform::SetCurrentForTesting(engine::PlatformKind::Android);
    MainCameraController& m = MakeController({});
    EXPECT_FLOAT_EQ(m.PortraitFoV, 80.0f);
    // The landscape angle is the portrait one times 9/16: 80 * 0.5625 = 45.
    EXPECT_FLOAT_EQ(m.LandscapeFoV, 45.0f);
    struct Case {
        int width, height;
        float aspect, expected;
    };
    // On 4:3 the widening is (1.77778 - 1.33333) / (1.77778 - 1) of the full 20 %; it reaches 1.2
    // only on a square screen.
    const float fourByThree = 1.0f + 0.2f * (1.77778f - 4.0f / 3.0f) / 0.77778f;
    // The angle runs in a straight line from 80 at ratio 0.5625 to 45 at 1.77778 and stops there.
    // The ratio 1.17014 lies halfway, so it gives 80 - 17.5 = 62.5, and 3.0 still gives 45. The
    // widening for the screen shape is multiplied on top: on 4:3 the factor is about 1.114, so 45
    // becomes about 50.1.
    const Case cases[] = {
        {1280, 720, 0.5625f, 80.0f},
        {1280, 720, 1.77778f, 45.0f},
        {1280, 720, 1.17014f, 62.5f},
        {1280, 720, 3.0f, 45.0f},
        // A portrait screen is measured the landscape way.
        {720, 1280, 0.5625f, 80.0f},
        {1024, 768, 1.77778f, 45.0f * fourByThree},
        {1024, 768, 0.5625f, 80.0f * fourByThree},
        {900, 900, 1.77778f, 54.0f},
    };
    for (const Case& c : cases) {
        engine::InputState::SetScreen(c.width, c.height, 96);
        game::EventManager::Global()->Fire(game::Events::UI::AspectRatio, game::Payload(c.aspect));
        EXPECT_NEAR(primary->FieldOfView, c.expected, 1e-3f) << c.width << "x" << c.height;
        EXPECT_EQ(overlay->FieldOfView, primary->FieldOfView);
    }
    // Only a ratio can set the zoom.
    game::EventManager::Global()->Fire(game::Events::UI::AspectRatio);
    // The value is still the one from the last case, 45 * 1.2 on the square screen.
    EXPECT_NEAR(primary->FieldOfView, 54.0f, 1e-3f);
    EXPECT_EQ(m.ResolutionIndex, -1);
}

TEST_F(CameraControllersTest, OnTheDesktopTheResolutionKeyCyclesTheList) {
    MainCameraController& m =
        MakeController({{1280.0f, 720.0f}, {960.0f, 720.0f}, {720.0f, 1280.0f}});
    // The first entry is taken when the controller is made.
    EXPECT_EQ(m.ResolutionIndex, 0);
    EXPECT_EQ(engine::Screen::Width(), 1280);
    EXPECT_NEAR(primary->FieldOfView, 45.0f, 1e-3f);
    struct Case {
        int index, width, height;
        float fov;
    };
    // The same widening as in the zoom test, about 1.114 on a 4:3 screen.
    const float fourByThree = 1.0f + 0.2f * (1.77778f - 4.0f / 3.0f) / 0.77778f;
    // Entry 0 is already in use, so the first event leads to entry 1 and the third wraps round to
    // 0. For 960x720 the ratio is 1.33333, which gives 80 - 35 * 0.634 = 57.8 before the widening
    // and about 64.4 after it. On 720x1280 the widening is 1, because the longer side is divided
    // by the shorter one.
    for (Case c :
         {Case{1, 960, 720, (80.0f - 35.0f * (1.33333f - 0.5625f) / 1.21528f) * fourByThree},
          Case{2, 720, 1280, 80.0f}, Case{0, 1280, 720, 45.0f}}) {
        game::EventManager::Global()->Fire(game::Events::Keys::Resolution);
        EXPECT_EQ(m.ResolutionIndex, c.index);
        EXPECT_EQ(engine::Screen::Width(), c.width);
        EXPECT_EQ(engine::Screen::Height(), c.height);
        EXPECT_NEAR(primary->FieldOfView, c.fov, 1e-2f) << c.index;
    }
    // The R key asks for the next one.
    for (bool down : {true, false}) {
        engine::InputState::BeginFrame();
        engine::InputState::OnKey(MainCameraController::ResolutionKey, down);
        engine::Time::BeginFrame(1.0f / 60.0f);
        m.OnUpdate();
    }
    EXPECT_EQ(m.ResolutionIndex, 1);
    EXPECT_EQ(engine::Screen::Width(), 960);
}

TEST_F(CameraControllersTest, ResolutionsStayPutOffTheDesktopOrWithoutAList) {
    engine::Platform::SetCurrentForTesting(engine::PlatformKind::Android);
    MainCameraController& phone = MakeController({{960.0f, 720.0f}});
    game::EventManager::Global()->Fire(game::Events::Keys::Resolution);
    EXPECT_EQ(phone.ResolutionIndex, -1);
    EXPECT_EQ(engine::Screen::Width(), 1280);

    engine::Platform::SetCurrentForTesting(engine::PlatformKind::Desktop);
    MainCameraController& empty = MakeController({});
    // Called directly, because the event would also go to the first controller, which has a list
    // and would now count as being on the desktop.
    empty.NextResolution();
    EXPECT_EQ(empty.ResolutionIndex, -1);
    EXPECT_EQ(engine::Screen::Width(), 1280);
}

TEST_F(CameraControllersTest, TheAnchorMovesWithTheScreenShapeAndTheTitleStaysPut) {
    engine::GameObject& anchor = scene.CreateObject("Anchor");
    anchor.transform().SetLocalPosition({0.0f, 4.0f, 10.0f});
    engine::GameObject& title = scene.CreateObject("Title", &anchor.transform());
    title.transform().SetLocalPosition({1.0f, 2.0f, 0.0f});
    engine::GameObject& other = scene.CreateObject("Logo", &anchor.transform());
    auto& controller = scene.CreateObject("Aspect").AddComponentWith<AspectRatioCameraController>(
        [&](AspectRatioCameraController& a) {
            a.Anchor = &anchor;
            a.TitleTransform = &title.transform();
            a.NarrowAspectOffset = {0.0f, 2.0f, -6.0f};
        });
    EXPECT_EQ(AspectRatioCameraController::Instance, &controller);
    // The default offset is the anchor's own local position at the time the controller is made.
    EXPECT_EQ(controller.DefaultAspectOffset, Vector3(0.0f, 4.0f, 10.0f));
    EXPECT_NEAR(anchor.transform().LocalPosition().z, 10.0f, 1e-3f);
    // The title starts at a height of 4 + 2 = 6 in the world, and that has to hold for every
    // anchor position below.
    const Vector3 titleAt = title.transform().Position();
    struct Case {
        int width, height;
        Vector3 anchorAt;
        float factor;
    };
    // The factor is 0 at 16:9 or wider and 1 at 4:3. At 1152x768 the ratio is 1.5, so it is
    // (1.7778 - 1.5) / 0.4444 = 0.625, and the anchor stands at y = 4 - 2 * 0.625 = 2.75 and z =
    // 10 - 16 * 0.625 = 0. The last case is 4:3 turned upright and gives the same factor as 4:3.
    const Case cases[] = {
        {1024, 768, {0.0f, 2.0f, -6.0f}, 1.0f},
        {1152, 768, {0.0f, 2.75f, 0.0f}, 0.625f},
        {2436, 1125, {0.0f, 4.0f, 10.0f}, 0.0f},
        {600, 800, {0.0f, 2.0f, -6.0f}, 1.0f},
    };
    for (const Case& c : cases) {
        engine::InputState::SetScreen(c.width, c.height, 96);
        controller.OnFixedStep();
        const Vector3 a = anchor.transform().LocalPosition();
        EXPECT_NEAR(a.y, c.anchorAt.y, 1e-3f) << c.width << "x" << c.height;
        EXPECT_NEAR(a.z, c.anchorAt.z, 1e-3f) << c.width << "x" << c.height;
        EXPECT_NEAR(AspectRatioCameraController::AspectRatioFactor(), c.factor, 1e-3f);
        // The title keeps its place on screen and its parent; the other child moves along.
        EXPECT_NEAR(title.transform().Position().y, titleAt.y, 1e-4f);
        EXPECT_NEAR(title.transform().Position().z, titleAt.z, 1e-4f);
        EXPECT_EQ(title.transform().Parent(), &anchor.transform());
        // The logo has no offset of its own, so its world position must equal that of the anchor.
        EXPECT_NEAR(Vector3::Distance(other.transform().Position(), a), 0.0f, 1e-5f);
    }
    // The same screen again changes nothing, even if the anchor was moved meanwhile.
    anchor.transform().SetLocalPosition({0.0f, 9.0f, 9.0f});
    // The screen is still 600x800 from the last case, so this step has no change of shape to act
    // on.
    controller.OnFixedStep();
    EXPECT_EQ(anchor.transform().LocalPosition(), Vector3(0.0f, 9.0f, 9.0f));
}

}  // namespace
