// The milestone landmarks: low-polygon set pieces built by code, one pooled prototype each. Sizes
// in world units; origin on the waterline under the landmark, x along the course, y up.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Mesh;
}

namespace game {

class Landmarks {
public:
    // Every landmark's pool key, in a fixed order.
    static const std::vector<std::string>& Keys();
    // The landmark's mesh; null for a key no builder makes.
    static std::shared_ptr<engine::Mesh> Build(std::string_view key);
    // One "Prototypes" template per landmark (a keyed poolable that scrolls with the world);
    // before the ComponentManager is made.
    static void RegisterPrototypes();
    // Makes and parks `copies` of each landmark (needs the registry), so that the first
    // milestone of a session places one without building it.
    static void Prewarm(int copies);
};

}  // namespace game
