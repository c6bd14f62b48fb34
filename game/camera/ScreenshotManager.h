// Desktop development tool: P pauses, [ steps one frame, O captures the screen at each listed
// resolution.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/routine/Routine.h"
#include "game/framework/BaseComponent.h"

namespace game {

class ScreenshotManager : public BaseComponent {
public:
    std::vector<engine::Vector2> Resolutions;

    // Fires UI.AspectRatio with the screen's width / height.
    void UpdateAspect();

    // "yyyyMMddHHmmss" in local time.
    static std::string Stamp(std::chrono::system_clock::time_point when);
    // "{stamp}_{w}x{h}.png".
    static std::string SeriesFileName(const std::string& stamp, int width, int height);

    void OnUpdate() override;
    // Files requested by the last series (tests and the log).
    const std::vector<std::string>& SeriesFiles() const { return _seriesFiles; }

private:
    engine::Routine StepFrame();
    engine::Routine CaptureSeries();

    std::vector<std::string> _seriesFiles;
};

}  // namespace game
