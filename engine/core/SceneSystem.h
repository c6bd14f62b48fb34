// A system that a scene owns beside its objects (such as physics), stepped after the fixed-step
// hooks of every fixed step.
#pragma once

namespace engine {

class SceneSystem {
public:
    SceneSystem() = default;
    SceneSystem(const SceneSystem&) = delete;
    SceneSystem& operator=(const SceneSystem&) = delete;
    virtual ~SceneSystem() = default;

    virtual void FixedStep(float fixedDeltaTime) = 0;
};

}  // namespace engine
