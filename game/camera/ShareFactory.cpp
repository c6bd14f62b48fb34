#include "game/camera/ShareFactory.h"

#include "engine/platform/ShareSheet.h"

namespace game {

void ShareFactory::ShareImage(const std::string& imagePath, const std::string& message) {
    // The desktop share sheet is the only share this build has.
    engine::ShareSheet::ShareImage(imagePath, message);
}

}  // namespace game
