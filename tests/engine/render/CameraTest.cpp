/*
 * Tests the camera's conversions between world, screen and viewport space, and which camera counts
 * as the main one. A headless 1280 x 720 renderer provides the screen size, and Make adds one
 * configured camera object to the fixture's scene per call, so cameras from earlier calls stay in
 * the scene.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace {

using engine::Camera;
using engine::Vector3;

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { renderer = engine::Renderer::CreateHeadless(1280, 720); }
    // The fields are set in the callback given to AddComponentWith; the projection and the angles
    // come from the caller, while the 60 degree field of view and the orthographic size of 4 are
    // fixed.
    Camera& Make(Vector3 pos, Vector3 euler, bool ortho = false) {
        auto& o = scene.CreateObject("Cam");
        o.transform().SetPosition(pos);
        o.transform().SetLocalEulerAngles(euler);
        return o.AddComponentWith<Camera>([&](Camera& c) {
            c.FieldOfView = 60.0f;
            c.Orthographic = ortho;
            c.OrthographicSize = 4.0f;
        });
    }
    std::unique_ptr<engine::Renderer> renderer;
    engine::Scene scene;
};

TEST_F(CameraTest, ScreenAndWorldConvertBothWays) {
    struct Case {
        Vector3 pos, euler;
        bool ortho;
    };
    // A straight view, a pitched and turned one, and a rolled orthographic one, so the round trip
    // is tried with both projections and with rotation on each axis.
    const Case cameras[] = {{{0, 1, -10}, {0, 0, 0}, false},
                            {{2, 3, -8}, {12, -20, 0}, false},
                            {{0, 0, -5}, {0, 0, 15}, true}};
    const Vector3 points[] = {{0, 0, 0}, {3, 1, 2}, {-4, 2.5f, 6}, {0.5f, -1, -2}};
    for (const Case& c : cameras) {
        Camera& cam = Make(c.pos, c.euler, c.ortho);
        for (const Vector3& p : points) {
            Vector3 s = cam.WorldToScreenPoint(p);
            ExpectNear(cam.ScreenToWorldPoint(s), p);
            Vector3 v = cam.WorldToViewportPoint(p);
            ExpectNear(cam.ViewportToWorldPoint(v), p);
        }
    }
}

TEST_F(CameraTest, ScreenPointsUseTheBottomLeftOriginAndViewDepth) {
    Camera& cam = Make({0, 0, -10}, {0, 0, 0});
    // The world origin lies on the view axis, so it lands at the screen centre, 1280 / 2 and 720 /
    // 2, and z is the distance from the camera: 0 - (-10) = 10.
    ExpectNear(cam.WorldToScreenPoint({0, 0, 0}), {640, 360, 10});
    Vector3 above = cam.WorldToScreenPoint({0, 1, 0});
    EXPECT_GT(above.y, 360.0f) << "up in the world is up on the screen";
    EXPECT_GT(cam.WorldToScreenPoint({1, 0, 0}).x, 640.0f);
    // The top edge of the view at distance 10 is tan(30 deg) * 10 above the axis.
    ExpectNear(cam.ScreenToWorldPoint({640, 720, 10}), {0, 5.7735f, 0});
    engine::Ray r = cam.ScreenPointToRay({640, 360});
    ExpectNear(r.direction, {0, 0, 1});

    // With a target texture, the pixel size and aspect come from the texture and not the screen:
    // 200 / 100 = 2, and the centre moves to (100, 50).
    engine::RenderTexture target(200, 100);
    cam.TargetTexture = &target;
    EXPECT_EQ(cam.PixelWidth(), 200);
    EXPECT_FLOAT_EQ(cam.Aspect(), 2.0f);
    ExpectNear(cam.WorldToScreenPoint({0, 0, 0}), {100, 50, 10});
}

TEST_F(CameraTest, MainIsTheTaggedActiveCamera) {
    // Neither camera has been given the tag yet, and the first one is main. Tagging b moves the
    // choice to b, and deactivating b moves it back to a although b keeps its tag.
    Camera& a = Make({0, 0, 0}, {});
    Camera& b = Make({0, 0, 0}, {});
    EXPECT_EQ(Camera::Main(), &a);
    b.gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), &b);
    b.gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), &a);
}

}  // namespace
