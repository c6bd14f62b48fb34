// Pieces the example programs share: the screenshot schedule, the window size, the renderer and the
// frame clock.
#pragma once

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"

namespace examples {

// "--screenshot-at S:FILE" entries, each taken once, by the first frame that reaches its time.
class ScreenshotSchedule {
public:
    // False with one line on standard error when an entry is not SECONDS:FILE.
    bool Parse(const std::vector<std::string>& args, const char* program) {
        for (const std::string& s : args) {
            Shot shot;
            auto colon = s.find(':');
            bool ok = colon != std::string::npos && colon > 0 && colon + 1 < s.size();
            if (ok) {
                try {
                    std::size_t used = 0;
                    shot.at = std::stof(s.substr(0, colon), &used);
                    ok = used == colon && shot.at >= 0.0f;
                } catch (...) {
                    ok = false;
                }
            }
            if (!ok) {
                std::fprintf(stderr, "%s: bad --screenshot-at '%s' (expected SECONDS:FILE)\n",
                             program, s.c_str());
                return false;
            }
            shot.file = s.substr(colon + 1);
            _shots.push_back(shot);
        }
        return true;
    }

    // Asks the renderer for every screenshot due by `time` that was not taken yet.
    void RequestDue(engine::Renderer& renderer, double time) {
        for (Shot& s : _shots)
            if (!s.taken && time >= s.at) {
                renderer.RequestScreenshot(s.file);
                s.taken = true;
            }
    }

private:
    struct Shot {
        float at = 0.0f;
        std::string file;
        bool taken = false;
    };
    std::vector<Shot> _shots;
};

// "WxH"; false with one line on standard error when it is not, or smaller than minimum.
inline bool ParseWindowSize(const std::string& text, int& width, int& height, const char* program,
                            int minimum = 1) {
    if (std::sscanf(text.c_str(), "%dx%d", &width, &height) == 2 && width >= minimum &&
        height >= minimum)
        return true;
    std::fprintf(stderr, "%s: bad --window '%s' (expected WxH)\n", program, text.c_str());
    return false;
}

// An off-screen renderer when headless, else `window` opened with `title` and a renderer for it;
// null when the window cannot open (Window::Open has said why).
inline std::unique_ptr<engine::Renderer> OpenRenderer(engine::Window& window, bool headless,
                                                      const char* title, int width, int height) {
    if (headless) return engine::Renderer::CreateHeadless(width, height);
    engine::WindowOptions options;
    options.title = title;
    options.width = width;
    options.height = height;
    if (!window.Open(options)) return nullptr;
    return engine::Renderer::CreateForWindow(window);
}

// Frame lengths: a fixed 1/60 s headless and on the first frame, the real time since the last call
// in a window.
class FrameClock {
public:
    explicit FrameClock(bool headless) : _headless(headless) {}

    float NextDelta() {
        auto now = std::chrono::steady_clock::now();
        float dt =
            _headless || _first ? 1.0f / 60.0f : std::chrono::duration<float>(now - _last).count();
        _last = now;
        _first = false;
        return dt;
    }

private:
    bool _headless;
    bool _first = true;
    std::chrono::steady_clock::time_point _last;
};

}  // namespace examples
