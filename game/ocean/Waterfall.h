// Scenery waterfall: activates and deactivates its mesh together with its scene object.
#pragma once

#include "engine/core/Component.h"

namespace game {

class WaterfallMesh;

class Waterfall : public engine::Component {
public:
    WaterfallMesh* MeshComponent = nullptr;

    void OnEnabled() override { Activate(); }
    void OnDisabled() override { Deactivate(); }

    void Activate();
    void Deactivate();
};

}  // namespace game
