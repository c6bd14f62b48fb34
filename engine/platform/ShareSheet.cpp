#include "engine/platform/ShareSheet.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/log/Log.h"

namespace engine {

std::string ShareSheet::FindOpener() {
    const char* path = std::getenv("PATH");
    if (!path) return {};
    std::string all = path;
    std::size_t start = 0;
    while (start <= all.size()) {
        std::size_t end = all.find(':', start);
        if (end == std::string::npos) end = all.size();
        std::string dir = all.substr(start, end - start);
        if (!dir.empty() && dir[0] == '/') {
            std::string candidate = dir + "/xdg-open";
            if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        start = end + 1;
    }
    return {};
}

ShareSheet::Result ShareSheet::ShareImage(const std::string& imagePath,
                                          const std::string& message) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(imagePath, ec)) return Result::Missing;
    std::string folder = std::filesystem::path(imagePath).parent_path().string();
    // Built in place: assigning a literal here trips a false -Wrestrict warning in GCC 12.
    if (folder.empty()) folder = std::string(1, '.');
    std::string opener = FindOpener();
    const char* display = std::getenv("DISPLAY");
    if (opener.empty() || !display || !*display) {
        Log::Info("share picture saved: %s%s%s", imagePath.c_str(), message.empty() ? "" : " - ",
                  message.c_str());
        return Result::Logged;
    }
    // Fork twice so the opener is adopted by init and never lingers as a zombie of the game.
    pid_t child = ::fork();
    if (child < 0) {
        Log::Info("share picture saved: %s", imagePath.c_str());
        return Result::Logged;
    }
    if (child == 0) {
        pid_t grandchild = ::fork();
        if (grandchild == 0) {
            char* const argv[] = {const_cast<char*>(opener.c_str()),
                                  const_cast<char*>(folder.c_str()), nullptr};
            ::execv(opener.c_str(), argv);
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    Log::Info("share picture %s: opened its folder", imagePath.c_str());
    return Result::Opened;
}

}  // namespace engine
