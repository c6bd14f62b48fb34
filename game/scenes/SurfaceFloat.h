// Keeps a scenery object on the sea surface at its own x, bobbing with the waves that pass it.
#pragma once

#include "engine/core/Component.h"

namespace game {

class SurfaceFloat : public engine::Component {
public:
    float Offset = 0.0f;  // height above the surface

    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    float _x = 0.0f;
    float _z = 0.0f;
};

}  // namespace game
