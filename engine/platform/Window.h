// The desktop window: SDL2 with an OpenGL 3.3 core context, full-screen toggling and event pumping.
#pragma once

#include <functional>
#include <string>

#include "engine/core/FrameHooks.h"

struct SDL_Window;

namespace engine {

class SettingsStore;

struct WindowOptions {
    std::string title = "Swellbound";
    int width = 1280;  // window size in screen points
    int height = 720;
    bool fullscreen = false;
    bool resizable = true;
    bool vsync = true;
};

class Window : public FrameHooks {
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window() override;

    // Opens the window and makes its GL context current. Without a display (or without OpenGL 3.3)
    // it logs one line that points to --headless and returns false.
    bool Open(const WindowOptions& options);
    // Why the last Open failed, as one line (empty after a success).
    const std::string& OpenError() const { return _openError; }
    // Whether Open logs its failure itself (on by default; off when the caller reports it).
    void SetLogOpenError(bool log) { _logOpenError = log; }
    void Close();
    bool IsOpen() const { return _window != nullptr; }
    // The window opened last and still open (null headless).
    static Window* Main();

    // Pumps SDL events: quit, resize, focus, keys, mouse, wheel and touches into the input state.
    void PollPlatform() override;
    // Set when the window was closed (or RequestQuit was called); the app ends its loop.
    bool QuitRequested() const { return _quit; }
    void RequestQuit() { _quit = true; }

    // Size of the GL drawable in pixels (larger than the window size on HiDPI screens).
    int DrawableWidth() const { return _drawableWidth; }
    int DrawableHeight() const { return _drawableHeight; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    float Dpi() const { return _dpi; }
    bool Focused() const { return _focused; }

    bool Fullscreen() const { return _fullscreen; }
    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen() { SetFullscreen(!_fullscreen); }
    // Sets the window size in points and the mode (as a "set screen resolution" request).
    void SetResolution(int width, int height, bool fullscreen);
    void SetTitle(const std::string& title);

    // Told whenever Alt+Enter or F11 (or SetFullscreen) changes the mode, so the choice can be
    // stored.
    void SetFullscreenChanged(std::function<void(bool)> callback) {
        _onFullscreen = std::move(callback);
    }
    // Applies the full-screen choice kept in the store under key (int 1/0) and keeps it up to date
    // (written and flushed on every change). The store must outlive the window.
    void RememberFullscreen(SettingsStore& store, const std::string& key = "Fullscreen");
    // Told when the window gains (true) or loses (false) the input focus.
    void SetFocusChanged(std::function<void(bool)> callback) { _onFocus = std::move(callback); }
    // Told when the window is minimised (true) or shown again (false): the desktop's form of an
    // app sent to the background.
    void SetMinimizedChanged(std::function<void(bool)> callback) {
        _onMinimized = std::move(callback);
    }
    // Whether pointer, key, wheel and touch events go to engine::InputState (on by default).
    void SetFeedInput(bool feed) { _feedInput = feed; }

    // Presents the frame (the renderer calls this after drawing).
    void SwapBuffers();

private:
    void UpdateSizes();
    void Fail(const char* fmt, const char* reason);

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _quit = false;
    bool _fullscreen = false;
    bool _focused = true;
    int _width = 0, _height = 0;
    int _drawableWidth = 0, _drawableHeight = 0;
    float _dpi = 96.0f;
    bool _feedInput = true;
    bool _logOpenError = true;
    std::string _openError;
    std::function<void(bool)> _onFullscreen;
    std::function<void(bool)> _onFocus;
    std::function<void(bool)> _onMinimized;
    bool _minimized = false;
};

}  // namespace engine
