/*
 * Renders the main camera off screen, reads the pixels back and writes them as a PNG, in two
 * separate coroutines that first wait for the end of the frame. The share routine is guarded by
 * Capturing, reuses one texture and one image, overwrites ImagePath and passes the file to
 * ShareFactory. The screenshot routine is started by an event or by the C key, makes its own
 * texture per run and writes a new file named after the local time.
 */
#include "game/camera/CaptureCamera.h"

#include <ctime>
#include <filesystem>

#include "engine/input/InputState.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/store/DataFolder.h"
#include "game/camera/ShareFactory.h"
#include "game/framework/EventManager.h"
#include "game/framework/Events.h"

namespace game {

CaptureCamera* CaptureCamera::Instance = nullptr;
const std::array<int, 1> CaptureCamera::EventTypes = {Events::Keys::SaveScreenshot};

namespace {
// Ticks between 0001-01-01 and 1970-01-01.
constexpr long long kUnixEpochTicks = 621355968000000000LL;

bool EnsureFolder(const std::filesystem::path& folder) {
    // create_directories also returns false for a folder that already exists, so success is judged
    // by the error code.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) engine::Log::Error("cannot create %s: %s", folder.c_str(), ec.message().c_str());
    return !ec;
}
}  // namespace

CaptureCamera::CaptureCamera() {
    ShareMessage.reserve(100);
}

void CaptureCamera::OnCreate() {
    Instance = this;
    ImagePath = (engine::DataFolder::Path() / "share.png").string();
    engine::Log::Debug("share picture: %s", ImagePath.c_str());
    BaseComponent::OnCreate();
}

void CaptureCamera::SubscribeEvents() {
    EventManager::Global()->Subscribe(this, EventTypes);
}

void CaptureCamera::OnEvent(int eventName, const Payload&) {
    if (eventName == Events::Keys::SaveScreenshot) StartRoutine(CaptureScreenshot());
}

void CaptureCamera::OnUpdate() {
    if (engine::InputState::GetKeyDown("c")) StartRoutine(CaptureScreenshot());
}

engine::RenderTexture& CaptureCamera::CaptureTexture() {
    if (!_captureTexture)
        _captureTexture = std::make_unique<engine::RenderTexture>(
            engine::Renderer::ScreenWidth(), engine::Renderer::ScreenHeight(), 24);
    return *_captureTexture;
}

engine::Image& CaptureCamera::ImageTexture() {
    if (!_imageTexture)
        _imageTexture = std::make_unique<engine::Image>(engine::Renderer::ScreenWidth(),
                                                        engine::Renderer::ScreenHeight());
    return *_imageTexture;
}

std::string CaptureCamera::ScreenshotFileName(std::chrono::system_clock::time_point when) {
    using namespace std::chrono;
    const long long ns = duration_cast<nanoseconds>(when.time_since_epoch()).count();
    std::time_t secs = static_cast<std::time_t>(ns / 1000000000LL);
    std::tm local{};
    localtime_r(&secs, &local);
    // Nanoseconds divided by 100 give ticks, and the zone offset in seconds times 10,000,000
    // shifts them to local time. One second after the Unix epoch in a zone one hour ahead:
    // 621355968000000000 + 10000000 + 36000000000 = 621356004010000000.
    const long long ticks =
        kUnixEpochTicks + ns / 100 + static_cast<long long>(local.tm_gmtoff) * 10000000LL;
    return std::to_string(ticks) + ".png";
}

std::string CaptureCamera::ScreenshotFolder() {
    return engine::DataFolder::Path().string();
}

void CaptureCamera::ShareScreenshot() {
    // The flag goes up before the routine starts, so a second request in the same frame is
    // dropped. ShareRoutine has to lower it on each way out, or later shares would be ignored.
    if (Capturing) return;
    Capturing = true;
    StartRoutine(ShareRoutine());
}

engine::Routine CaptureCamera::ShareRoutine() {
    co_await engine::Yield::EndOfFrame();
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        engine::Log::Warning("no main camera: nothing to share");
        Capturing = false;
        co_return;
    }
    engine::RenderTexture& target = CaptureTexture();
    // The picture also shows the share layer; the camera's own mask is put back as it was, even
    // when it already drew that layer.
    const int mask = camera->CullingMask;
    camera->CullingMask = mask | ShareLayerMask;
    camera->TargetTexture = &target;
    // Nothing suspends between changing the mask and restoring it, so the share layer does not
    // leak into a regular frame.
    camera->Render();
    camera->CullingMask = mask;
    camera->TargetTexture = nullptr;

    engine::Image& image = ImageTexture();
    target.ReadPixels(image);
    // The result is not tested here; the write below decides whether the share goes on.
    EnsureFolder(std::filesystem::path(ImagePath).parent_path());
    const bool written = image.WritePng(ImagePath, false);
    // Lowered before the write result is looked at, so a failed write does not block the next
    // share.
    Capturing = false;
    // A failed write keeps the last share.png in place; sharing that older picture would be wrong.
    if (!written) co_return;
    ++_sharesDone;
    ShareFactory::ShareImage(ImagePath, ShareMessage);
}

engine::Routine CaptureCamera::CaptureScreenshot() {
    co_await engine::Yield::EndOfFrame();
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        engine::Log::Warning("no main camera: no screenshot");
        co_return;
    }
    // Owned by the coroutine, so the texture outlives the wait below and is freed when the routine
    // ends. Overlapping screenshots do not draw into each other's target.
    auto target = std::make_unique<engine::RenderTexture>(engine::Renderer::ScreenWidth(),
                                                          engine::Renderer::ScreenHeight(), 24);
    engine::RenderTexture* previous = camera->TargetTexture;
    camera->TargetTexture = target.get();
    camera->Render();
    // Put back before the wait, so the next regular frame is drawn where the camera pointed
    // before.
    camera->TargetTexture = previous;
    co_await engine::Yield::NextFrame();

    engine::Image image;
    target->ReadPixels(image);
    const std::string folder = ScreenshotFolder();
    if (!EnsureFolder(folder)) co_return;
    std::string path =
        (std::filesystem::path(folder) / ScreenshotFileName(std::chrono::system_clock::now()))
            .string();
    if (image.WritePng(path, false)) {
        // Set after a successful write, so a failure leaves the path of the previous screenshot.
        _lastScreenshot = path;
        engine::Log::Info("screenshot: %s", path.c_str());
    }
}

}  // namespace game
