#include "game/camera/ShareFactory.h"

#include <filesystem>

#include "engine/input/Platform.h"
#include "engine/log/Log.h"
#include "engine/platform/ShareSheet.h"

namespace game {

void ShareFactory::ShareImage(const std::string& imagePath, const std::string& message) {
    if (engine::Platform::IsAndroid()) {
        AndroidShare(imagePath, message);
        return;
    }
    engine::ShareSheet::ShareImage(imagePath, message);
}

void ShareFactory::AndroidShare(const std::string& imagePath, const std::string& message) {
    // The intent needs an existing file: a failed write ends the share here, silently.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(imagePath, ec)) return;
    // This build has no bridge to the Android runtime; the desktop share stands in for the intent.
    engine::Log::Debug("no Android runtime: sharing %s through the desktop", imagePath.c_str());
    engine::ShareSheet::ShareImage(imagePath, message);
}

}  // namespace game
