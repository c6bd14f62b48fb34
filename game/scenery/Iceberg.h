// An iceberg in the raft's way: it rides with the world and sinks once the raft is defeated.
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

class Iceberg : public KeyedPoolable {
public:
    // Designer-set: units per second while the raft is not alive.
    engine::Vector3 SinkVelocity{0.0f, -1.0f, 0.0f};
    // The shapes the renderer may show, one drawn per activation (none: the mesh stays).
    engine::MeshRenderer* Renderer = nullptr;
    std::vector<std::shared_ptr<engine::Mesh>> Shapes;

    void Activate() override;
    void OnFixedStep() override;
};

}  // namespace game
