// One straight segment of a lightning bolt, taken from its pool while the bolt shows.
#pragma once

#include "game/framework/KeyedPoolable.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class LightningArc : public KeyedPoolable {
public:
    // The segment's mesh renderer (the first one under the object when left null).
    engine::MeshRenderer* Renderer = nullptr;

    void OnCreate() override;
};

}  // namespace game
