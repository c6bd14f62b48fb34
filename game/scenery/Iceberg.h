// An iceberg in the raft's way: it rides with the world and sinks once the raft is defeated.
#pragma once

#include "engine/core/Vector3.h"
#include "game/framework/KeyedPoolable.h"
#include "game/scenery/ShapeCycle.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class Iceberg : public KeyedPoolable {
public:
    // Designer-set: units per second while the raft is not alive.
    engine::Vector3 SinkVelocity{0.0f, -1.0f, 0.0f};
    // Its renderer and the shapes it shows in turn.
    engine::MeshRenderer* Renderer = nullptr;
    ShapeCycle Shapes;

    void OnCreate() override;
    void Activate() override;
    void OnFixedStep() override;
};

}  // namespace game
