// A mountain of the scenery rows: takes a random size and heading each time it leaves its pool and
// has the run controller recycle it once it has scrolled past.
#pragma once

#include "engine/core/Vector3.h"
#include "game/framework/KeyedPoolable.h"
#include "game/scenery/ShapeCycle.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class Mountain : public KeyedPoolable {
public:
    // Designer-set. The spawner places the mountain by its renderer's bounds.
    engine::MeshRenderer* Renderer = nullptr;
    engine::Vector3 MinScale{1.0f, 1.0f, 1.0f};
    engine::Vector3 MaxScale{1.0f, 1.0f, 1.0f};
    // The shapes the renderer shows in turn.
    ShapeCycle Shapes;

    void OnCreate() override;
    void Activate() override;
};

}  // namespace game
