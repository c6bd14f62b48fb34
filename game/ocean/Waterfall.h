// Scenery waterfall: activates and deactivates its mesh together with its (pooled) scene object.
#pragma once

#include "game/framework/BaseComponent.h"

namespace game {

class WaterfallMesh;

class Waterfall : public BaseComponent {
public:
    WaterfallMesh* MeshComponent = nullptr;

    void Activate() override;
    void Deactivate() override;
};

}  // namespace game
