// Renders the main camera into a picture: the share picture "share.png" and timestamped development
// screenshots.
#pragma once

#include <array>
#include <chrono>
#include <memory>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/routine/Routine.h"
#include "game/framework/BaseComponent.h"

namespace game {

class CaptureCamera : public BaseComponent {
public:
    static CaptureCamera* Instance;
    static const std::array<int, 1> EventTypes;
    // The layer the share picture adds to the main camera's view.
    static constexpr int ShareLayerMask = 0x20;

    std::string ImagePath;
    bool Capturing = false;
    std::string ShareMessage;

    CaptureCamera();

    // Made on first use at the screen size of that moment, then kept.
    engine::RenderTexture& CaptureTexture();
    engine::Image& ImageTexture();

    void ShareScreenshot();
    engine::Routine CaptureScreenshot();

    // "<ticks>.png": local time in 100-nanosecond units since 0001-01-01.
    static std::string ScreenshotFileName(std::chrono::system_clock::time_point when);
    // The folder development screenshots go to: the persistent data folder, created on demand.
    static std::string ScreenshotFolder();
    // The last development screenshot written (empty before the first).
    const std::string& LastScreenshotPath() const { return _lastScreenshot; }
    // Shares handed to the share operation.
    int SharesDone() const { return _sharesDone; }

    void OnCreate() override;
    void SubscribeEvents() override;
    void OnEvent(int eventName, const Payload& data) override;
    void OnUpdate() override;

private:
    engine::Routine ShareRoutine();

    std::unique_ptr<engine::RenderTexture> _captureTexture;
    std::unique_ptr<engine::Image> _imageTexture;
    std::string _lastScreenshot;
    int _sharesDone = 0;
};

}  // namespace game
