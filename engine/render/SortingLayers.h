// The named sorting layers, drawn in list order ("Default" is always present).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
public:
    // Replaces the list (names in drawing order); "Default" is added at the front when missing.
    static void Set(const std::vector<std::string>& names);
    // Position of a layer in the drawing order; the "Default" layer's position for an unknown name.
    static int ValueOf(std::string_view name);
    static bool Exists(std::string_view name);
    static const std::vector<std::string>& Names();
    // Changes whenever Set is called, so cached layer positions can be refreshed.
    static unsigned Generation();
};

}  // namespace engine
