// The interface on its own: a panel of the eleven interface languages, buttons, rounded images,
// stars, a tick and a world text. `--headless` lays everything out without a window;
// `--screenshot-at S:FILE` saves a frame.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/AllocCounter.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/InputState.h"
#include "engine/log/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Text3D.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIRenderer.h"
#include "examples/common/ExampleOptions.h"

namespace {

using engine::Color;
using engine::ImageShape;
using engine::TextAnchor;
using engine::UIFactory;
using engine::Vector2;

// One row of the language panel. Both strings are literals held by pointer, and name serves twice:
// as the shown label and as the ending of the row's object names.
struct LanguageLine {
    const char* name;
    const char* text;
    // Chinese and Japanese share code points for characters that are drawn differently, so the
    // text alone cannot settle the glyph shapes. The two Chinese rows name their region; the
    // others leave it at Auto.
    engine::HanRegion han;
};

// BuildInterface walks this table with a fixed count of eleven, so a row added or removed here
// needs the loop bound changed as well.
const LanguageLine kLines[] = {
    {"English", "Distance sailed: 1250 m", engine::HanRegion::Auto},
    {"Deutsch", "Gesegelte Strecke: 1250 m", engine::HanRegion::Auto},
    {"Español", "Distancia navegada: 1250 m", engine::HanRegion::Auto},
    {"Français", "Distance parcourue\u00A0: 1250 m", engine::HanRegion::Auto},
    {"Italiano", "Distanza percorsa: 1250 m", engine::HanRegion::Auto},
    {"Português", "Distância navegada: 1250 m", engine::HanRegion::Auto},
    {"繁體中文", "航行距離：1250 公尺", engine::HanRegion::TraditionalChinese},
    {"简体中文", "航行距离：1250 米", engine::HanRegion::SimplifiedChinese},
    {"한국어", "항해 거리: 1250 m", engine::HanRegion::Auto},
    {"日本語", "航海した距離：1250 m", engine::HanRegion::Auto},
    {"Русский", "Пройдено: 1250 м", engine::HanRegion::Auto},
};

// Fades a group in over its first second, showing that the group's alpha reaches every child.
struct FadeIn : engine::Component {
    // Looked up once in OnCreate, so the CanvasGroup has to be on the object before this
    // component. If there is none, the pointer stays null and OnUpdate does nothing.
    engine::CanvasGroup* group = nullptr;
    void OnCreate() override { group = gameObject().GetComponent<engine::CanvasGroup>(); }
    // Alpha follows the clock itself rather than a sum of frame steps: 0.4 s gives 0.5, and from
    // 0.8 s on the minimum holds it at 1.
    void OnUpdate() override {
        if (group)
            group->Alpha = static_cast<float>(std::min(1.0, engine::Time::UnscaledTime() / 0.8));
    }
};

// Buttons grow a little while pressed, as the game's buttons do.
void MakePressable(engine::Button& b, const char* name) {
    // The handlers outlive this call, so they capture the transform's pointer by value. It belongs
    // to the button's own object.
    engine::Transform* t = &b.gameObject().transform();
    b.OnDown = [t] { t->SetLocalScale({1.05f, 1.05f, 1}); };
    b.OnUp = [t] { t->SetLocalScale({1, 1, 1}); };
    // Sliding off a pressed button restores its size too, without waiting for a release over it.
    b.OnExit = [t] { t->SetLocalScale({1, 1, 1}); };
    // Captures the pointer, not a copy of the text, so name must live as long as the button; the
    // callers pass literals.
    b.OnClick = [name] { engine::Log::Info("ui example: %s pressed", name); };
}

void BuildInterface(engine::Scene& scene) {
    engine::Canvas& canvas = UIFactory::CreateCanvas(scene, "Canvas", {1920, 1080}, 0.5f);
    engine::GameObject& root = canvas.gameObject();

    // Left: the language panel, a rounded card under a group with shared alpha.
    engine::UIImage& panel =
        UIFactory::CreateImage(root, "LanguagePanel", ImageShape::RoundedRectangle, {60, -60},
                               {1020, 960}, Color::Hex(0x0B2740, 0.88f), {0, 1});
    panel.CornerRadius = 36;
    // The pivot is the same corner as the anchor, so the offset runs from corner to corner: the
    // panel starts 60 below the top and ends at 60 + 960 = 1020 of the 1080 units, leaving 60
    // below it.
    panel.gameObject().GetComponent<engine::RectTransform>()->Pivot = {0, 1};
    panel.gameObject().AddComponent<engine::CanvasGroup>().Alpha = 0.97f;
    panel.gameObject().SetTag("UIBlock");
    engine::GameObject& p = panel.gameObject();
    engine::Text& title =
        UIFactory::CreateText(p, "Title", "Interface languages", 52, {50, -30}, {920, 80},
                              Color::Hex(0xFFD166), TextAnchor::MiddleLeft, {0, 1});
    title.gameObject().GetComponent<engine::RectTransform>()->Pivot = {0, 1};
    for (int i = 0; i < 11; ++i) {
        const LanguageLine& l = kLines[i];
        // Rows step down by 74 for a height of 70, leaving gaps of 4. The last, i = 10, starts at
        // -870 and ends at -940, just inside the panel's 960. The name column ends at 50 + 270 =
        // 320, ahead of the texts at 330.
        float y = -130.0f - static_cast<float>(i) * 74.0f;
        engine::Text& name =
            UIFactory::CreateText(p, std::string("Name") + l.name, l.name, 38, {50, y}, {270, 70},
                                  Color::Hex(0x9CC9E8), TextAnchor::MiddleLeft, {0, 1});
        // The label needs the region as much as the sentence does, since the Chinese names are
        // written in Han characters themselves.
        name.Han = l.han;
        name.gameObject().GetComponent<engine::RectTransform>()->Pivot = {0, 1};
        engine::Text& line =
            UIFactory::CreateText(p, std::string("Line") + l.name, l.text, 40, {330, y}, {660, 70},
                                  Color::White(), TextAnchor::MiddleLeft, {0, 1});
        line.Han = l.han;
        line.gameObject().GetComponent<engine::RectTransform>()->Pivot = {0, 1};
    }

    // Right: quest banner with stars and a tick, shapes, and two buttons.
    engine::UIImage& banner =
        UIFactory::CreateImage(root, "QuestBanner", ImageShape::RoundedRectangle, {-60, -60},
                               {720, 300}, Color::Hex(0x123B5E, 0.9f), {1, 1});
    banner.CornerRadius = 28;
    banner.gameObject().GetComponent<engine::RectTransform>()->Pivot = {1, 1};
    engine::GameObject& b = banner.gameObject();
    // Starts invisible, and is added ahead of FadeIn, which looks for it on this same object.
    b.AddComponent<engine::CanvasGroup>().Alpha = 0;
    b.AddComponent<FadeIn>();
    engine::Text& quest = UIFactory::CreateText(
        b, "Quest", "Glide over three sharks in one run; then dive under a bomb", 34, {0, 40},
        {560, 150}, Color::White());
    (void)quest;
    // The third star is faint, so that one row shows both a full and a dimmed star.
    const float starAlpha[3] = {1.0f, 1.0f, 0.3f};
    // Centres lie at -110, 0 and 110; with stars 96 wide that leaves 14 between neighbours.
    for (int i = 0; i < 3; ++i)
        UIFactory::CreateImage(b, "Star" + std::to_string(i), ImageShape::Star,
                               {-110.0f + 110.0f * static_cast<float>(i), -85}, {96, 96},
                               Color::Hex(0xFFC83D, starAlpha[i]));
    UIFactory::CreateImage(b, "Tick", ImageShape::Tick, {260, -85}, {90, 90}, Color::Hex(0x4CD964));

    // A bare element with no image of its own: it only gives the three shapes a common corner to
    // be placed from.
    engine::GameObject& shapes =
        UIFactory::CreateElement(root, "Shapes", {-60, 60}, {720, 160}, {1, 0}, {1, 0})
            .gameObject();
    // The radius is half the height of 110, which turns the short ends into semicircles.
    UIFactory::CreateImage(shapes, "Pill", ImageShape::RoundedRectangle, {-220, 0}, {260, 110},
                           Color::Hex(0xEF476F))
        .CornerRadius = 55;
    // Here 24 is well under half the height of 140, so the sides stay straight and only the
    // corners round off.
    UIFactory::CreateImage(shapes, "Card", ImageShape::RoundedRectangle, {60, 0}, {200, 140},
                           Color::Hex(0x06D6A0))
        .CornerRadius = 24;
    UIFactory::CreateImage(shapes, "Dot", ImageShape::Circle, {270, 0}, {120, 120},
                           Color::Hex(0x118AB2));

    // The object name matters: main finds this button by "Retry" for its ray cast.
    engine::Button& retry =
        UIFactory::CreateButton(root, "Retry", "Retry", {-420, 330}, {300, 110},
                                Color::Hex(0xF4A261), Color::Hex(0x1D1D1D), 44, {1, 0});
    MakePressable(retry, "Retry");
    // The label mixes Chinese and Latin in a single text, and sits 150 above Retry, which leaves
    // 40 between buttons 110 high.
    engine::Button& cont =
        UIFactory::CreateButton(root, "Continue", "继续 · Continue", {-420, 480}, {420, 110},
                                Color::Hex(0x2A9D8F), Color::White(), 40, {1, 0});
    MakePressable(cont, "Continue");

    scene.CreateObject("EventSystem").AddComponent<engine::UIEventSystem>();
}

void BuildWorld(engine::Scene& scene) {
    engine::GameObject& cam = scene.CreateObject("MainCamera");
    cam.SetTag("MainCamera");
    // Ten units in front of the title, which stands at z = 0.
    cam.transform().SetPosition({0, 1, -10});
    cam.AddComponentWith<engine::Camera>([](engine::Camera& c) {
        c.ClearFlags = engine::CameraClear::SolidColor;
        c.BackgroundColor = Color::Hex(0x3E7CB1);
    });
    engine::GameObject& title = scene.CreateObject("WorldTitle");
    // Between the quest banner and the buttons, as seen from the camera.
    title.transform().SetPosition({5.7f, 2.0f, 0});
    // Placed in world units and seen through the camera, unlike the canvas texts, which are laid
    // out in interface units.
    auto& t = title.AddComponent<engine::Text3D>();
    t.SetText("Swellbound");
    t.CharacterSize = 0.9f;
    t.FontSize = 96;
    t.color = Color::Hex(0xFFFFFF, 0.9f);
}

}  // namespace

// Returns 2 for a screenshot or window option that does not parse and 1 when no renderer opens;
// CLI11_PARSE leaves with its own code.
int main(int argc, char** argv) {
    CLI::App cli{"Swellbound interface example"};
    bool headless = false;
    float duration = 3.0f;
    std::vector<std::string> shotArgs;
    std::string windowSize = "1280x720";
    cli.add_flag("--headless", headless, "no window: lay out and ray-cast only");
    // Zero is accepted: no frame runs, and the closing summary is left out.
    cli.add_option("--duration", duration, "seconds to run")->check(CLI::NonNegativeNumber);
    cli.add_option("--screenshot-at", shotArgs,
                   "S:FILE save a PNG of the frame at S seconds (repeatable)");
    cli.add_option("--window", windowSize, "window size WxH");
    CLI11_PARSE(cli, argc, argv);

    examples::ScreenshotSchedule shots;
    int width = 1280, height = 720;
    // Checked before anything is opened, so a bad argument ends the program without a window
    // appearing.
    if (!shots.Parse(shotArgs, "ui") ||
        !examples::ParseWindowSize(windowSize, width, height, "ui", 64))
        return 2;

    engine::Time::Reset();
    engine::Window window;
    // With no window to report a size, the layout has to be told the screen's dimensions here.
    if (headless) engine::InputState::SetScreen(width, height, 96);
    std::unique_ptr<engine::Renderer> renderer =
        examples::OpenRenderer(window, headless, "Swellbound interface", width, height);
    if (!renderer) return 1;

    int status = 0;
    {
        // The inner block destroys the scene, the loop and the interface renderer while the window
        // and renderer, declared outside it, still exist.
        engine::Scene scene;
        engine::FrameLoop loop(scene);
        engine::UIRenderer ui;
        if (!headless) loop.AddHooks(window);
        loop.AddHooks(ui);  // before the renderer, which draws and clears the quad batch
        loop.AddHooks(*renderer);
        BuildInterface(scene);
        BuildWorld(scene);

        const int fps = 60;
        // Adding a half rounds to the nearest frame: 3 s gives 180, and 0.26 s gives 15.6, so 16.
        const long long frames = static_cast<long long>(duration * fps + 0.5f);
        // Stays -1 until the count is sampled, which tells a run too short to measure from one
        // with a real figure.
        long long warmAllocations = -1;
        for (long long i = 0; i < frames && !window.QuitRequested(); ++i) {
            // Asked before the frame that is to be saved. The small margin keeps a clock summed
            // from 1/60 steps, which can land just short of a whole second, from missing its shot
            // by a frame.
            shots.RequestDue(*renderer, engine::Time::UnscaledTime() + 1e-4);
            loop.RunFrame(1.0f / fps);
            // Sampled after the 61st frame, so that start-up allocations are left out. A default
            // run of 180 frames then measures the last 119.
            if (i == fps) warmAllocations = AllocCounter::Count();
        }
        // Taken before the ray cast below, whose vector would otherwise be counted too.
        const long long allocations = AllocCounter::Count() - warmAllocations;
        // What the interface ray cast finds under the Retry button (front-most first).
        engine::GameObject* retry = scene.Find("Retry");
        if (retry) {
            std::vector<engine::UIHit> hits;
            hits.reserve(engine::UIEventSystem::kHitCapacity);
            engine::UIRect r = retry->GetComponent<engine::RectTransform>()->ScreenRect();
            engine::UIEventSystem::RaycastAll(r.Center(), hits);
            std::printf("ui example: under Retry at (%.0f, %.0f):", r.Center().x, r.Center().y);
            for (const engine::UIHit& h : hits) std::printf(" %s", h.gameObject->Name().c_str());
            std::printf("\n");
        }
        if (warmAllocations >= 0)
            std::printf(
                "ui example: %lld frames, %lld allocations after the first second, %d quads last "
                "frame\n",
                frames, allocations, renderer->Stats().quads);
    }
    return status;
}
