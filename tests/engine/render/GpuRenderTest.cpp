// Runs only with a display (xvfb-run -a -s "-screen 0 1280x720x24"): the real GL path.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/models/MeshBuilder.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace {

using engine::Color;

// Compares red, green and blue but not alpha. The default tolerance of 0.03 is a little over 7
// steps of an 8-bit channel, which leaves room for rounding.
bool Near(const Color& a, const Color& b, float eps = 0.03f) {
    return std::fabs(a.r - b.r) < eps && std::fabs(a.g - b.g) < eps && std::fabs(a.b - b.b) < eps;
}

// Opens a real 320 x 200 window and sets up a scene with one camera, which clears to blue, and a
// white unit cube for the tests to place. Tests draw either into a RenderTexture through
// camera->Render(), or to the window through renderer->Render() with a screenshot to read back.
class GpuRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* d = std::getenv("DISPLAY");
        // GTEST_SKIP in SetUp also keeps the test body from running, so the tests can use the
        // window, renderer and camera without checking them.
        if (!d || !*d) GTEST_SKIP() << "no display; run under xvfb-run";
        engine::WindowOptions o;
        o.width = 320;
        o.height = 200;
        o.vsync = false;
        if (!window.Open(o)) GTEST_SKIP() << "no GL 3.3 context";
        renderer = engine::Renderer::CreateForWindow(window);
        savedFog = engine::RenderSettings::Fog;
        // Fog is a global setting that would tint the exact colours the tests compare, so it is
        // off for the test and put back in TearDown.
        engine::RenderSettings::Fog = false;
        auto& camObj = scene.CreateObject("Camera");
        // Five units back on z with no rotation, so the camera looks along +z at the origin, where
        // the tests place their meshes.
        camObj.transform().SetPosition({0, 0, -5});
        camera = &camObj.AddComponentWith<engine::Camera>([](engine::Camera& c) {
            c.ClearFlags = engine::CameraClear::SolidColor;
            c.BackgroundColor = Color(0, 0, 1, 1);
        });
        engine::MeshBuilder b;
        b.Box({}, {1, 1, 1}, Color::White());
        cube = b.Build("cube");
    }
    void TearDown() override { engine::RenderSettings::Fog = savedFog; }
    // Members are destroyed in reverse order of declaration: the mesh and scene go first, then the
    // renderer, and the window last, so it outlives what was drawn through it.
    engine::Window window;
    std::unique_ptr<engine::Renderer> renderer;
    engine::Scene scene;
    engine::Camera* camera = nullptr;
    std::shared_ptr<engine::Mesh> cube;
    bool savedFog = true;
};

TEST_F(GpuRenderTest, DrawsMeshesIntoATextureAndBlendsTransparentOnesOnTop) {
    auto red = engine::Material::Create(&engine::Shader::Unlit());
    red->SetColor("_Color", Color(1, 0, 0, 1));
    scene.CreateObject("Box").AddComponent<engine::MeshRenderer>(cube, red);
    auto glass = engine::Material::Create(&engine::Shader::Unlit());
    glass->SetColor("_Color", Color(0, 1, 0, 1));
    // Unlit at half opacity, so the expected mix over the red box is 0.5 * (0, 1, 0) + 0.5 * (1,
    // 0, 0) = (0.5, 0.5, 0).
    glass->SetFloat("_Opacity", 0.5f);
    glass->SetTransparent(true);
    auto& pane = scene.CreateObject("Pane");
    // The pane spans x from 0 to 1 and its front face lies at z = -1.5, nearer to the camera than
    // the box's at -0.5. Its left edge at x = 0 projects to the centre column, 80 of 160, so
    // column 86 shows both objects and column 72 only the box.
    pane.transform().SetPosition({0.5f, 0, -1});
    pane.AddComponent<engine::MeshRenderer>(cube, glass);

    engine::RenderTexture target(160, 100);
    camera->TargetTexture = &target;
    camera->Render();
    engine::Image img;
    ASSERT_TRUE(target.ReadPixels(img));
    EXPECT_TRUE(Near(img.GetPixel(2, 2), Color(0, 0, 1, 1))) << "clear colour in the corner";
    // The pane covers the right half of the box: half green over red there, plain red on the left.
    EXPECT_TRUE(Near(img.GetPixel(86, 50), Color(0.5f, 0.5f, 0, 1), 0.05f))
        << "half green over red";
    EXPECT_TRUE(Near(img.GetPixel(72, 50), Color(1, 0, 0, 1))) << "opaque red box";
    EXPECT_TRUE(Near(img.GetPixel(80, 5), Color(0, 0, 1, 1))) << "nothing above the box";
}

// Two quads, one sub-mesh and material each: every sub-mesh draws its own index range, and stays
// right when the ranges change size.
TEST_F(GpuRenderTest, SubMeshesDrawTheirOwnTrianglesWithTheirOwnMaterials) {
    // The quads span x from -2 to -0.5 and from 0.5 to 2, so the centre column of the picture
    // falls in the gap between them.
    auto mesh = std::make_shared<engine::Mesh>("pair");
    mesh->SetVertices(std::vector<engine::Vector3>{{-2, -1, 0},
                                                   {-0.5f, -1, 0},
                                                   {-0.5f, 1, 0},
                                                   {-2, 1, 0},
                                                   {0.5f, -1, 0},
                                                   {2, -1, 0},
                                                   {2, 1, 0},
                                                   {0.5f, 1, 0}});
    // Both windings, so that neither quad depends on which side faces the camera.
    auto quad = [](int a) {
        // Four triangles over the corners a to a + 3, the last two being the first two reversed.
        // quad(4) gives 4 5 6, 4 6 7, 4 6 5 and 4 7 6, so each quad takes 12 indices.
        return std::vector<int>{a, a + 1, a + 2, a, a + 2, a + 3, a, a + 2, a + 1, a, a + 3, a + 2};
    };
    mesh->SetSubMeshCount(2);
    mesh->SetTriangles(quad(0), 0);
    mesh->SetTriangles(quad(4), 1);
    auto red = engine::Material::Create(&engine::Shader::Unlit());
    red->SetColor("_Color", Color(1, 0, 0, 1));
    auto green = engine::Material::Create(&engine::Shader::Unlit());
    green->SetColor("_Color", Color(0, 1, 0, 1));
    auto& pair = scene.CreateObject("Pair").AddComponent<engine::MeshRenderer>(mesh, red);
    // Replaces the single material from AddComponent with a list in sub-mesh order: red for range
    // 0, green for range 1.
    pair.SetSharedMaterials({red, green});

    engine::RenderTexture target(160, 100);
    camera->TargetTexture = &target;
    // Renders again on each call, so it picks up changes to the mesh. The outer samples lie 22
    // pixels either side of the centre column 80. ASSERT_TRUE returns from the lambda only, so a
    // failed read leaves the colours unset and the test goes on.
    auto sides = [&](Color& left, Color& middle, Color& right) {
        camera->Render();
        engine::Image img;
        ASSERT_TRUE(target.ReadPixels(img));
        left = img.GetPixel(58, 50);
        middle = img.GetPixel(80, 50);
        right = img.GetPixel(102, 50);
    };
    Color left, middle, right;
    sides(left, middle, right);
    EXPECT_TRUE(Near(middle, Color(0, 0, 1, 1))) << "nothing between the quads";
    // Either side may be the red one, so the test doesn't depend on the direction of the x axis on
    // screen; the green quad must then be on the other side.
    const bool redLeft = Near(left, Color(1, 0, 0, 1));
    EXPECT_TRUE(redLeft || Near(right, Color(1, 0, 0, 1))) << "the first quad is red";
    const Color& greenSide = redLeft ? right : left;
    EXPECT_TRUE(Near(greenSide, Color(0, 1, 0, 1))) << "the second quad is green";

    // The first range empties and the second moves to its start: the red quad goes, the green
    // one stays where it was.
    mesh->SetTriangles(std::vector<int>{}, 0);
    // Camera and vertices are unchanged, so redLeft still tells which side belonged to which quad.
    Color left2, middle2, right2;
    sides(left2, middle2, right2);
    EXPECT_TRUE(Near(redLeft ? left2 : right2, Color(0, 0, 1, 1))) << "the red quad is gone";
    EXPECT_TRUE(Near(redLeft ? right2 : left2, Color(0, 1, 0, 1))) << "the green quad stays";
}

TEST_F(GpuRenderTest, SkyGradientAndQuadsReachTheScreenshot) {
    camera->ClearFlags = engine::CameraClear::Sky;
    engine::RenderSettings::SkyTopColor = Color(0, 0, 1, 1);
    engine::RenderSettings::SkyHorizonColor = Color(1, 1, 1, 1);
    // Tilting the view up spreads the gradient over the picture, which the comparison of the top
    // and bottom rows below relies on.
    camera->transform().SetLocalEulerAngles(
        {-40, 0, 0});  // looking up: the top is nearer the zenith
    // 64 bytes of 255 make a 4 x 4 white texture, so the drawn colour is the tint alone.
    std::vector<std::uint8_t> px(4 * 4 * 4, 255);
    engine::Texture tex(4, 4, px.data());
    // The quads and the screenshot request are queued first; the single Render call below then
    // draws the frame and writes the file.
    engine::QuadBatch::Main().DrawRect({10, 10, 40, 20}, Color(1, 0, 0, 1));
    engine::QuadBatch::Main().DrawTexture(tex, {100, 100, 20, 20}, engine::Rect::Unit(),
                                          Color(0, 1, 0, 1));
    auto path = std::filesystem::temp_directory_path() /
                ("swellbound_gpu_" + std::to_string(::getpid()) + ".png");
    renderer->RequestScreenshot(path.string());
    renderer->Render();
    // Nothing but the sky is in the scene: the frame's triangles are the sky's.
    EXPECT_GT(renderer->Stats().triangles, 0);
    engine::Image img;
    ASSERT_TRUE(img.ReadPng(path.string()));
    std::filesystem::remove(path);
    ASSERT_EQ(img.Width(), window.DrawableWidth());
    // The centre of the rectangle at (10, 10) sized 40 x 20: 10 + 20 = 30 and 10 + 10 = 20,
    // counted from the top left. The textured one has its centre at 100 + 10 = 110 both ways.
    EXPECT_TRUE(Near(img.GetPixel(30, 20), Color(1, 0, 0, 1))) << "quad at its top-left position";
    EXPECT_TRUE(Near(img.GetPixel(110, 110), Color(0, 1, 0, 1))) << "tinted texture";
    // Column 200 is clear of both quads. The sky's red runs from 1 at the horizon to 0 at the top,
    // so less red means nearer the zenith.
    Color top = img.GetPixel(200, 1), bottom = img.GetPixel(200, img.Height() - 2);
    EXPECT_LT(top.r, bottom.r) << "bluer towards the zenith";
}

// More quads than the batch's vertex buffer holds at once, textured ones from a one-byte coverage
// texture (as glyphs are) among them: every quad reaches the screen in its colour.
TEST_F(GpuRenderTest, QuadsPastOneBufferFillAndCoverageTexturesDraw) {
    // Full coverage in all four texels, so the tint should arrive undimmed. The array lives to the
    // end of the test and so is still there when Render draws from it.
    const std::uint8_t coverage[4] = {255, 255, 255, 255};
    engine::Texture glyph;
    glyph.BorrowAlpha(2, 2, coverage);
    engine::QuadBatch& quads = engine::QuadBatch::Main();
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 80; ++x) {
            // 80 x 50 quads of 4 pixels fill exactly 320 x 200, the size asked for the window.
            // Solid and textured quads alternate like a chessboard, so the batch changes between
            // the two kinds at nearly every quad.
            const engine::Rect r{x * 4.0f, y * 4.0f, 4.0f, 4.0f};
            if ((x + y) % 2 == 0)
                quads.DrawRect(r, Color(1, 0, 0, 1));
            else
                quads.DrawTexture(glyph, r, engine::Rect::Unit(), Color(0, 1, 0, 1));
        }
    // The count covers all that was queued, 80 * 50, even though it is more than one buffer holds.
    ASSERT_EQ(quads.QuadCount(), 4000);
    auto path = std::filesystem::temp_directory_path() /
                ("swellbound_gpu_fill_" + std::to_string(::getpid()) + ".png");
    renderer->RequestScreenshot(path.string());
    renderer->Render();
    engine::Image img;
    ASSERT_TRUE(img.ReadPng(path.string()));
    std::filesystem::remove(path);
    // The centre of quad (x, y): red on even x + y, green (white coverage, tinted) on odd.
    for (auto [x, y] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{50, 25}, std::pair{51, 25},
                        std::pair{78, 49}, std::pair{79, 49}}) {
        // The samples come in neighbouring pairs from the start, middle and end of the queue:
        // quads 0 and 1, 2050 and 2051, 3998 and 3999. A pair has one of each colour, so drawing
        // shifted by one quad would swap them.
        const Color want = (x + y) % 2 == 0 ? Color(1, 0, 0, 1) : Color(0, 1, 0, 1);
        EXPECT_TRUE(Near(img.GetPixel(x * 4 + 2, y * 4 + 2), want)) << "quad " << x << ", " << y;
    }
}

}  // namespace
