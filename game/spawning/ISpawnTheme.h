// What the world-item schedule reads of the themes: the name of the theme being shown.
#pragma once

#include <string_view>

namespace game {

class ISpawnTheme {
public:
    virtual ~ISpawnTheme() = default;

    virtual std::string_view CurrentThemeName() const = 0;
};

}  // namespace game
