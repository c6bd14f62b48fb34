/*
 * Keeps one process-wide ordered list of layer names, where a layer's index is its drawing
 * position. Set replaces the list and bumps the generation, which tells holders of cached
 * positions to look them up again.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

namespace engine {

namespace {
unsigned gGeneration = 1;
std::vector<std::string>& List() {
    static std::vector<std::string> names{"Default"};
    return names;
}
}  // namespace

void SortingLayers::Set(const std::vector<std::string>& names) {
    auto& l = List();
    l = names;
    // Set({"Back", "Front"}) gives Default 0, Back 1, Front 2; a list that already names Default
    // keeps its order.
    if (std::find(l.begin(), l.end(), "Default") == l.end()) l.insert(l.begin(), "Default");
    ++gGeneration;
}

unsigned SortingLayers::Generation() {
    return gGeneration;
}

int SortingLayers::ValueOf(std::string_view name) {
    const auto& l = List();
    for (std::size_t i = 0; i < l.size(); ++i)
        if (l[i] == name) return static_cast<int>(i);
    // Default need not be at index 0, so unknown names have to search for it.
    for (std::size_t i = 0; i < l.size(); ++i)
        if (l[i] == "Default") return static_cast<int>(i);
    return 0;
}

bool SortingLayers::Exists(std::string_view name) {
    const auto& l = List();
    return std::find(l.begin(), l.end(), name) != l.end();
}

const std::vector<std::string>& SortingLayers::Names() {
    return List();
}

}  // namespace engine
