/*
 * Builds a panel with a frame rate row and one sample row per language, then refreshes the rate
 * from OnUpdate. Create hands the lines and the starting state to the component, OnCreate lays out
 * the rows from them, and F3 toggles the result.
 */
#include "game/scenes/DevOverlay.h"

#include <cstdio>

#include "engine/input/InputState.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "game/localization/Localization.h"

namespace game {

namespace {
constexpr float kFpsInterval = 0.5f;
constexpr int kLineHeight = 40;
}  // namespace

DevOverlay& DevOverlay::Create(engine::Scene& scene, std::vector<Line> lines, bool visible) {
    engine::Canvas& canvas =
        engine::UIFactory::CreateCanvas(scene, "DevOverlay", {1920, 1080}, 0.5f, 100);
    return canvas.gameObject().AddComponentWith<DevOverlay>([&](DevOverlay& o) {
        o.Lines = std::move(lines);
        o.StartVisible = visible;
    });
}

void DevOverlay::OnCreate() {
    engine::GameObject& root = gameObject();
    _group = &root.AddComponent<engine::CanvasGroup>();
    _group->BlocksRaycasts = false;
    _group->Interactable = false;

    // One row more than there are lines, for the frame rate, plus 30 of padding: three lines give
    // 40 * 4 + 30 = 190.
    const float panelHeight =
        static_cast<float>(kLineHeight * (static_cast<int>(Lines.size()) + 1) + 30);
    auto& panel = engine::UIFactory::CreateImage(
        root, "Panel", engine::ImageShape::RoundedRectangle, {24, -24}, {560, panelHeight},
        engine::Color(0.02f, 0.05f, 0.09f, 0.62f), {0, 1});
    panel.CornerRadius = 14;
    panel.RaycastTarget = false;
    panel.gameObject().GetComponent<engine::RectTransform>()->Pivot = {0, 1};

    _fps = &engine::UIFactory::CreateText(panel.gameObject(), "Fps", "-- fps", 30, {20, -14},
                                          {520, kLineHeight}, engine::Color::Hex(0xFFD866),
                                          engine::TextAnchor::MiddleLeft, {0, 1});
    _fps->gameObject().GetComponent<engine::RectTransform>()->Pivot = {0, 1};
    _fps->RaycastTarget = false;
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        const Line& line = Lines[i];
        // Row 0 belongs to the frame rate, so line i sits at row i + 1: the first at y = -54, the
        // second at -94.
        auto& t = engine::UIFactory::CreateText(
            panel.gameObject(), Name(line.Language), line.Sample, 28,
            {20, -14.0f - static_cast<float>(kLineHeight * (i + 1))}, {520, kLineHeight},
            engine::Color(0.92f, 0.96f, 1.0f, 1.0f), engine::TextAnchor::MiddleLeft, {0, 1});
        t.gameObject().GetComponent<engine::RectTransform>()->Pivot = {0, 1};
        // Chinese and Japanese share Han code points but draw them differently, so the text needs
        // the region of its language.
        t.Han = HanRegionFor(line.Language);
        t.RaycastTarget = false;
    }
    SetVisible(StartVisible);
}

void DevOverlay::SetVisible(bool visible) {
    _visible = visible;
    // Hiding only sets the alpha, so OnUpdate goes on running and can still see the key that shows
    // the overlay again.
    if (_group) _group->Alpha = visible ? 1.0f : 0.0f;
}

void DevOverlay::OnUpdate() {
    if (engine::InputState::GetKeyDown("f3")) SetVisible(!_visible);
    // Unscaled time keeps the rate true when the game's time is slowed or stopped.
    _sampleTime += engine::Time::UnscaledDeltaTime();
    ++_sampleFrames;
    if (_sampleTime < kFpsInterval) return;
    // Both divisors are above zero here: at least half a second has passed and one frame was
    // counted. 30 frames in 0.5 s read as 60 fps and 16.67 ms.
    float fps = static_cast<float>(_sampleFrames) / _sampleTime;
    std::snprintf(_buffer.data(), _buffer.size(), "%.0f fps  %.2f ms", fps, 1000.0f / fps);
    _fps->SetText(_buffer.data());
    _sampleTime = 0.0f;
    _sampleFrames = 0;
}

}  // namespace game
