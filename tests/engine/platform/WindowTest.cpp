/*
 * Tests opening a window with no display, and keeping the full-screen choice in step with a
 * settings store. The first test clears both display variables and collects the log through a
 * sink; the second needs a real display and a GL context, and skips itself without them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/log/Log.h"
#include "engine/platform/Window.h"
#include "engine/store/SettingsStore.h"

namespace {

std::string gLines;
// Appends to a global because the sink is given as a plain function with no state of its own; the
// test clears gLines before installing it.
void Capture(engine::LogLevel, const char* line) {
    gLines += line;
}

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
    // Only variables that were set come back; one that was unset at the start stays unset.
    if (old) ::setenv("DISPLAY", saved.c_str(), 1);
    if (wayland) ::setenv("WAYLAND_DISPLAY", savedWayland.c_str(), 1);
}

TEST(Window, FullScreenChoiceIsAppliedFromAndWrittenToTheStore) {
    const char* d = std::getenv("DISPLAY");
    if (!d || !*d) GTEST_SKIP() << "no display; run under xvfb-run";
    engine::Window w;
    engine::WindowOptions o;
    o.width = 320;
    o.height = 200;
    if (!w.Open(o)) GTEST_SKIP() << "no GL 3.3 context";
    auto store = engine::SettingsStore::InMemory();
    store->SetInt("Fullscreen", 1);
    w.RememberFullscreen(*store);
    EXPECT_TRUE(w.Fullscreen());
    w.ToggleFullscreen();  // what Alt+Enter and F11 do
    EXPECT_FALSE(w.Fullscreen());
    // The fallback of -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(store->GetInt("Fullscreen", -1), 0);
    EXPECT_GT(w.DrawableWidth(), 0);
    EXPECT_EQ(engine::Window::Main(), &w);
}

}  // namespace
