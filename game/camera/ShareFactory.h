// Hands a picture to the platform's share operation.
#pragma once

#include <string>

namespace game {

class ShareFactory {
public:
    static void ShareImage(const std::string& imagePath, const std::string& message);
};

}  // namespace game
