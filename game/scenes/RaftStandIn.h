// Floats the raft model on the sea at x = 0 and lets the slopes speed it up or slow it down, so
// the sea can be sailed and judged before the raft's own physics is part of the scene.
#pragma once

#include "engine/core/Component.h"

namespace game {

class RaftStandIn : public engine::Component {
public:
    float Width = 3.0f;  // distance between the two sampled points of the surface
    float SlopeAcceleration = 9.0f;
    float CruiseVelocity = 12.0f;
    float CruiseRecovery = 0.15f;

    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    float _height = 0.0f;
};

}  // namespace game
