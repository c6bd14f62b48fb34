// The colour properties a theme change blends on the materials of one shader.
#pragma once

#include <string>
#include <vector>

namespace game {

struct ShaderProperties {
    std::string Name;
    std::vector<std::string> Properties;
};

}  // namespace game
