/*
 * Handles desktop keys for pausing, stepping a frame and capturing a series of sizes. The series
 * resizes the screen, lets a frame pass, fires the aspect event so listeners can refit the view,
 * requests the picture and waits before the next size. It leaves the screen at the last size it
 * set.
 */
#include "game/camera/ScreenshotManager.h"

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "engine/input/InputState.h"
#include "engine/input/Platform.h"
#include "engine/log/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "game/camera/CaptureCamera.h"
#include "game/framework/EventManager.h"
#include "game/framework/Events.h"

namespace game {

std::string ScreenshotManager::Stamp(std::chrono::system_clock::time_point when) {
    std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&t, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d%H%M%S", &local);
    return buf;
}

std::string ScreenshotManager::SeriesFileName(const std::string& stamp, int width, int height) {
    return stamp + "_" + std::to_string(width) + "x" + std::to_string(height) + ".png";
}

void ScreenshotManager::UpdateAspect() {
    const int h = engine::Screen::Height();
    const float aspect =
        h > 0 ? static_cast<float>(engine::Screen::Width()) / static_cast<float>(h) : 1.0f;
    EventManager::Global()->Fire(Events::UI::AspectRatio, Payload(aspect));
}

void ScreenshotManager::OnUpdate() {
    if (engine::Platform::Current() != engine::PlatformKind::Desktop) return;
    // Resuming sets the scale to 1; another scale in force before the pause is not restored.
    if (engine::InputState::GetKeyUp("p"))
        engine::Time::SetTimeScale(engine::Time::TimeScale() == 0.0f ? 1.0f : 0.0f);
    if (engine::InputState::GetKeyUp("[")) StartRoutine(StepFrame());
    if (engine::InputState::GetKeyUp("o")) StartRoutine(CaptureSeries());
}

engine::Routine ScreenshotManager::StepFrame() {
    // Time runs until the routine resumes on the next frame. Used on a running game, this leaves
    // it paused.
    engine::Time::SetTimeScale(1.0f);
    co_await engine::Yield::NextFrame();
    engine::Time::SetTimeScale(0.0f);
}

engine::Routine ScreenshotManager::CaptureSeries() {
    // Taken once, so the files of a series share a prefix and differ by size, as in
    // 20300102030405_1080x1920.png.
    const std::string stamp = Stamp(std::chrono::system_clock::now());
    const std::string folder = CaptureCamera::ScreenshotFolder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        engine::Log::Error("cannot create %s: %s", folder.c_str(), ec.message().c_str());
        co_return;
    }
    // Reached after the folder check, so a failure there keeps the previous series' list.
    _seriesFiles.clear();
    for (const engine::Vector2& r : Resolutions) {
        const int w = static_cast<int>(r.x), h = static_cast<int>(r.y);
        if (w <= 0 || h <= 0) continue;
        if (engine::Window* window = engine::Window::Main()) {
            window->SetResolution(w, h, false);
        } else {
            // Without a window, the renderer and the input state are both told the size, so that
            // they agree.
            engine::Renderer::SetScreenSize(w, h);
            engine::InputState::SetScreen(w, h, engine::Screen::Dpi());
        }
        co_await engine::Yield::NextFrame();
        // Comes a frame after the resize and uses the size the screen then reports, not w and h.
        UpdateAspect();
        std::string path = (std::filesystem::path(folder) / SeriesFileName(stamp, w, h)).string();
        // Records the request, not a finished file; the path is listed even when there is no
        // renderer.
        _seriesFiles.push_back(path);
        if (engine::Renderer* renderer = engine::Renderer::Instance())
            renderer->RequestScreenshot(path);
        // Holds this size for at least half a second whatever the frame rate, so the next resize
        // does not follow the request at once.
        const double captured = engine::Time::RealTimeSinceStartup();
        while (engine::Time::RealTimeSinceStartup() - captured < 0.5)
            co_await engine::Yield::NextFrame();
    }
}

}  // namespace game
