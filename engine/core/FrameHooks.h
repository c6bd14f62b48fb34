// What the platform plugs into the frame loop: event polling, the physics step and rendering.
#pragma once

namespace engine {

class FrameHooks {
public:
    virtual ~FrameHooks() = default;
    // Platform events into the input state, before the clocks advance.
    virtual void PollPlatform() {}
    // After the components' fixed-step hooks of one fixed step.
    virtual void PhysicsStep(float /*fixedDeltaTime*/) {}
    // After the late hooks; draws the frame (headless: builds nothing on the GPU).
    virtual void Render() {}
    // After the end-of-frame routines.
    virtual void EndFrame() {}
};

}  // namespace engine
