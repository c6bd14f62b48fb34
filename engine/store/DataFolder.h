// The app's persistent data folder: the settings store, screenshots and the share picture live
// here.
#pragma once

#include <filesystem>

namespace engine {

class DataFolder {
public:
    // $XDG_DATA_HOME/swellbound, or ~/.local/share/swellbound when that is unset or not absolute;
    // created on demand (a folder that cannot be made is reported by whoever writes into it).
    static std::filesystem::path Path();
    // Replaces the folder (tests, --store); an empty path restores the default.
    static void SetOverride(const std::filesystem::path& path);
    // Path() / "settings.sqlite3".
    static std::filesystem::path DefaultStorePath();
};

}  // namespace engine
