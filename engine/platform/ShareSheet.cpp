/*
 * Checks that the picture exists, then has UrlLauncher open the folder holding it, falling back to
 * a log line with the path and message.
 */
#include "engine/platform/ShareSheet.h"

#include <filesystem>

#include "engine/log/Log.h"
#include "engine/platform/UrlLauncher.h"

namespace engine {

ShareSheet::Result ShareSheet::ShareImage(const std::string& imagePath,
                                          const std::string& message) {
    std::error_code ec;
    // The error_code overload does not throw; a path that cannot be examined counts as Missing, as
    // does a directory.
    if (!std::filesystem::is_regular_file(imagePath, ec)) return Result::Missing;
    // A bare "shot.png" has an empty parent path, so the current directory "." is opened instead.
    std::string folder = std::filesystem::path(imagePath).parent_path().string();
    // Built in place: assigning a literal here trips a false -Wrestrict warning in GCC 12.
    if (folder.empty()) folder = std::string(1, '.');
    if (!UrlLauncher::RunOpener(folder)) {
        Log::Info("share picture saved: %s%s%s", imagePath.c_str(), message.empty() ? "" : " - ",
                  message.c_str());
        return Result::Logged;
    }
    Log::Info("share picture %s: opened its folder", imagePath.c_str());
    return Result::Opened;
}

}  // namespace engine
