/*
 * Owns the SDL window and its GL context, and turns SDL events into input calls, callbacks and
 * state flags. Open builds everything in order and undoes the finished steps on failure; Close
 * tears it down and may be called repeatedly. Both update RenderDevice, which tells owners of GPU
 * objects whether GL may be used and whether their handles are stale. PollPlatform drives the
 * rest: resizes go through UpdateSizes, and mode changes through SetFullscreen. Positions reach
 * the input state in drawable pixels, not window points.
 */
#include "engine/platform/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "engine/log/Log.h"
#include "engine/platform/InputFeed.h"
#include "engine/platform/RenderDevice.h"
#include "engine/store/SettingsStore.h"

namespace engine {

namespace {
// Set by a successful Open and cleared by that same window's Close; not owned.
Window* gMain = nullptr;
// SDL key names lower-cased into a fixed buffer ("c", "f12", "escape", "space", "left", "[").
const char* KeyName(SDL_Keycode key, char (&buf)[32]) {
    const char* n = SDL_GetKeyName(key);
    std::size_t i = 0;
    // Stops one short of the buffer's end to leave room for the terminator, so names are cut at 31
    // characters.
    for (; n[i] && i + 1 < sizeof buf; ++i)
        buf[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(n[i])));
    buf[i] = '\0';
    return buf;
}
}  // namespace

Window::~Window() {
    Close();
}

Window* Window::Main() {
    return gMain;
}

// fmt must hold exactly one %s, which reason fills. The finished line is logged through "%s"
// because SDL's text may itself contain percent signs.
void Window::Fail(const char* fmt, const char* reason) {
    char line[512];
    std::snprintf(line, sizeof line, fmt, reason);
    _openError = line;
    if (_logOpenError) Log::Error("%s", line);
}

bool Window::Open(const WindowOptions& options) {
    // A window that is already open is left as it is; the new options are not applied.
    if (_window) return true;
    _openError.clear();
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // Either an X11 or a Wayland display will do; a variable set to an empty string counts as
    // unset.
    if ((!display || !*display) && (!wayland || !*wayland)) {
        Fail("%s", "no display to open a window on (DISPLAY is not set); run with --headless");
        return false;
    }
    // Stops SDL from making mouse events out of touches, which would report one finger twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Fail("cannot open a window (%s); run with --headless", SDL_GetError());
        return false;
    }
    // GL attributes must be set before the window is created, since the window's pixel format is
    // chosen from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!_window) {
        Fail("cannot open a window (%s); run with --headless", SDL_GetError());
        // Each failure path undoes what has succeeded so far and leaves _window null, so Open can
        // be called again.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        Fail("cannot create an OpenGL 3.3 context (%s); run with --headless", SDL_GetError());
        SDL_DestroyWindow(_window);
        _window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    SDL_GL_MakeCurrent(_window, _context);
    // Missing vsync only brings a warning; the window still opens.
    if (options.vsync && SDL_GL_SetSwapInterval(1) != 0)
        Log::Warning("vsync unavailable: %s", SDL_GetError());
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    // The new generation is counted before GL is announced as available, so handles from an
    // earlier context are already marked stale by then.
    RenderDevice::NewGeneration();
    RenderDevice::SetAvailable(true);
    _fullscreen = options.fullscreen;
    _quit = false;
    float ddpi = 0.0f;
    // SDL returns 0 on success. On failure, or for a density of zero, _dpi keeps its previous
    // value, 96 at first.
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(_window), &ddpi, nullptr, nullptr) == 0 &&
        ddpi > 0.0f)
        _dpi = ddpi;
    // Runs after _dpi is settled, because it passes the density on to the input state together
    // with the size.
    UpdateSizes();
    gMain = this;
    Log::Info("window %dx%d (drawable %dx%d), %s", _width, _height, _drawableWidth, _drawableHeight,
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

void Window::Close() {
    if (!_window) return;
    // Another window that has since become the main one keeps that role.
    if (gMain == this) gMain = nullptr;
    // GL is marked unavailable before the context is deleted, so code that asks from here on does
    // not call into a context that is gone.
    RenderDevice::SetAvailable(false);
    RenderDevice::NewGeneration();
    SDL_GL_DeleteContext(_context);
    SDL_DestroyWindow(_window);
    _context = nullptr;
    _window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Window size is in points and drawable size in pixels: a 1280x720 window on a 2x display can have
// a 2560x1440 drawable. If SDL reports no drawable size, the window size stands in for it.
void Window::UpdateSizes() {
    if (!_window) return;
    SDL_GetWindowSize(_window, &_width, &_height);
    SDL_GL_GetDrawableSize(_window, &_drawableWidth, &_drawableHeight);
    if (_drawableWidth <= 0) _drawableWidth = _width;
    if (_drawableHeight <= 0) _drawableHeight = _height;
    if (_feedInput) input_feed::Screen(_drawableWidth, _drawableHeight, _dpi);
}

void Window::SetFullscreen(bool fullscreen) {
    // An unchanged mode returns early, so the callback below does not fire for it.
    if (!_window || fullscreen == _fullscreen) return;
    // On failure _fullscreen keeps its old value, which still matches the window, and the callback
    // is not told.
    if (SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning("cannot change full screen mode: %s", SDL_GetError());
        return;
    }
    _fullscreen = fullscreen;
    // Sizes are refreshed before the callback, so it can already read those of the new mode.
    UpdateSizes();
    if (_onFullscreen) _onFullscreen(_fullscreen);
}

void Window::RememberFullscreen(SettingsStore& store, const std::string& key) {
    // Applied before the new callback is installed, so loading the stored choice does not write it
    // straight back through that callback.
    SetFullscreen(store.GetInt(key, _fullscreen ? 1 : 0) != 0);
    // This takes the one slot that SetFullscreenChanged also fills, so whichever is called last
    // wins. The store is held by reference, the key by copy.
    _onFullscreen = [&store, key](bool fullscreen) {
        store.SetInt(key, fullscreen ? 1 : 0);
        store.Flush();
    };
}

void Window::SetResolution(int width, int height, bool fullscreen) {
    if (!_window) return;
    // The mode changes first so that the size below is applied to a normal window; for full
    // screen, width and height are ignored.
    SetFullscreen(fullscreen);
    if (!fullscreen) SDL_SetWindowSize(_window, width, height);
    UpdateSizes();
}

void Window::SetTitle(const std::string& title) {
    if (_window) SDL_SetWindowTitle(_window, title.c_str());
}

void Window::SwapBuffers() {
    if (_window) SDL_GL_SwapWindow(_window);
}

void Window::PollPlatform() {
    if (!_window) return;
    SDL_Event e;
    char name[32];
    // Mouse positions arrive in window points. With a 1280-point window and a 2560-pixel drawable
    // sx is 2, so x = 100 is reported as 200. A zero size gives a factor of 1 instead of a
    // division by zero.
    const float sx =
        _width > 0 ? static_cast<float>(_drawableWidth) / static_cast<float>(_width) : 1.0f;
    const float sy =
        _height > 0 ? static_cast<float>(_drawableHeight) / static_cast<float>(_height) : 1.0f;
    // Comes before the first event is pumped, so that this poll's events count towards the new
    // frame.
    if (_feedInput) input_feed::BeginFrame();
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                _quit = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_RESIZED) {
                    UpdateSizes();
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                           e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    _focused = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                    // Keys and buttons held now may be released while another window has the
                    // focus, so they are let go here, before the focus callback runs.
                    if (!_focused && _feedInput) input_feed::ReleaseAll();
                    if (_onFocus) _onFocus(_focused);
                } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                           e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    const bool minimized = e.window.event == SDL_WINDOWEVENT_MINIMIZED;
                    // A restore also follows a maximised window's return to its size.
                    if (minimized != _minimized) {
                        _minimized = minimized;
                        if (_onMinimized) _onMinimized(minimized);
                    }
                } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                    _quit = true;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                bool down = e.type == SDL_KEYDOWN;
                SDL_Keycode k = e.key.keysym.sym;
                // The press that toggles full screen is not passed to the input state, though its
                // release is. Repeats are excluded, or holding F11 would flip the mode back and
                // forth.
                if (down && !e.key.repeat &&
                    (k == SDLK_F11 ||
                     ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT)))) {
                    ToggleFullscreen();
                    break;
                }
                if (e.key.repeat) break;
                // The name lives in a local buffer that the next key event overwrites, so the
                // pointer is good only for the duration of this call.
                if (_feedInput) input_feed::Key(KeyName(k, name), down);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                // The input state numbers buttons 0 left, 1 right, 2 middle.
                int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                             : e.button.button == SDL_BUTTON_RIGHT  ? 1
                             : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                    : -1;
                // Other buttons, such as the side ones, map to -1 and are dropped. The y position
                // is passed on as SDL gives it, growing downwards.
                if (_feedInput && button >= 0)
                    input_feed::MouseButton(button, e.type == SDL_MOUSEBUTTONDOWN,
                                            static_cast<float>(e.button.x) * sx,
                                            static_cast<float>(e.button.y) * sy);
                break;
            }
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                if (_feedInput)
                    input_feed::MouseMove(static_cast<float>(e.motion.x) * sx,
                                          static_cast<float>(e.motion.y) * sy);
                break;
            case SDL_MOUSEWHEEL: {
                float dy = static_cast<float>(e.wheel.y);
                // A flipped wheel reports the opposite sign, so -1 becomes 1 and both settings
                // yield the same direction.
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
                if (_feedInput) input_feed::Wheel(dy);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Phases are 0 for down, 1 for move and 2 for up.
                int phase = e.type == SDL_FINGERDOWN ? 0 : e.type == SDL_FINGERMOTION ? 1 : 2;
                // Finger positions are fractions of the window, so they are multiplied by the full
                // drawable size and not by sx and sy: 0.25 across 2560 pixels gives 640.
                if (_feedInput)
                    input_feed::Touch(static_cast<long long>(e.tfinger.fingerId), phase,
                                      e.tfinger.x * static_cast<float>(_drawableWidth),
                                      e.tfinger.y * static_cast<float>(_drawableHeight));
                break;
            }
            default:
                break;
        }
    }
}

}  // namespace engine
