#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Window.h"

namespace {

std::string gLines;
void Capture(engine::LogLevel, const char* line) { gLines += line; }

TEST(Window, WithoutADisplayOpenFailsWithOneLinePointingToHeadless) {
    const char* old = std::getenv("DISPLAY");
    std::string saved = old ? old : "";
    ::unsetenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::string savedWayland = wayland ? wayland : "";
    ::unsetenv("WAYLAND_DISPLAY");
    gLines.clear();
    engine::Log::SetSink(Capture);
    engine::Window w;
    EXPECT_FALSE(w.Open({}));
    engine::Log::SetSink(nullptr);
    EXPECT_FALSE(w.IsOpen());
    EXPECT_NE(gLines.find("--headless"), std::string::npos) << gLines;
    EXPECT_EQ(engine::Window::Main(), nullptr);
    if (old) ::setenv("DISPLAY", saved.c_str(), 1);
    if (wayland) ::setenv("WAYLAND_DISPLAY", savedWayland.c_str(), 1);
}

}  // namespace
