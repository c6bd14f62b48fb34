// Opens an outside address in the desktop's browser through the desktop's opener (xdg-open), run
// with an argument vector and never through a shell; the share sheet runs the same opener.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class UrlLauncher {
public:
    enum class Result { Opened, Logged, Refused };

    // An http or https address with a host, and no spaces or control characters in it.
    static bool IsWebAddress(std::string_view address);
    // Refused (and logged) for anything but a web address. Otherwise runs the opener with the
    // address as its one argument, or logs the address when there is no opener or no display.
    static Result OpenURL(const std::string& address);
    // With it set, web addresses are only logged, never opened (a demo played by the autopilot
    // opens nothing on the desktop).
    static void SetLogOnly(bool logOnly);
    // The xdg-open on the PATH, or empty (tests may point PATH elsewhere).
    static std::string FindOpener();
    // Runs the opener with one argument, detached from the game; false when there is no opener,
    // no display to open on, or the process could not be started.
    static bool RunOpener(const std::string& argument);
};

}  // namespace engine
