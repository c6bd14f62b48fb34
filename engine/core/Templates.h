// Named builders that make a new object with its components: the folders of prototypes.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Templates {
public:
    using Builder = std::function<void(GameObject&)>;

    // Registers (or replaces) a template in a folder.
    static void Register(std::string_view folder, std::string_view name, Builder builder);
    static const Builder* Find(std::string_view name);
    static bool Exists(std::string_view name) { return Find(name) != nullptr; }
    // Names of the templates in a folder, in registration order.
    static std::vector<std::string> Names(std::string_view folder);
    static void Clear();
};

}  // namespace engine
