// A mountain of the scenery rows: takes a random size and heading each time it leaves its pool and
// has the run controller recycle it once it has scrolled past.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Vector3.h"
#include "game/framework/KeyedPoolable.h"

namespace engine {
class Mesh;
class MeshRenderer;
}  // namespace engine

namespace game {

class Mountain : public KeyedPoolable {
public:
    // Designer-set. The spawner places the mountain by its renderer's bounds.
    engine::MeshRenderer* Renderer = nullptr;
    engine::Vector3 MinScale{1.0f, 1.0f, 1.0f};
    engine::Vector3 MaxScale{1.0f, 1.0f, 1.0f};
    // The shapes the renderer may show; one is drawn after the size and heading (none: the
    // renderer keeps its mesh).
    std::vector<std::shared_ptr<engine::Mesh>> Shapes;

    void Activate() override;
};

}  // namespace game
