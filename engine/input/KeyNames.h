// The key names the platform reports, so that scripts naming keys can be checked when loaded.
#pragma once

namespace engine {

class KeyNames {
public:
    // True for a name the window can report ("a", "escape", "left shift"; any letter case).
    static bool Known(const char* name);
};

}  // namespace engine
