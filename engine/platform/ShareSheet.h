// The desktop stand-in for the phone's share sheet: shows the shared file's folder, or names the
// file.
#pragma once

#include <string>

namespace engine {

class ShareSheet {
public:
    enum class Result { Opened, Logged, Missing };

    // Missing when the file does not exist. Otherwise opens the file's folder with the desktop's
    // opener (UrlLauncher::RunOpener: an argument vector, never a shell), else logs the path.
    static Result ShareImage(const std::string& imagePath, const std::string& message);
};

}  // namespace engine
