// The game camera: chases the raft vertically in the fixed step, with offsets for speed, height,
// burial in a wave and milestones, and a tilt that follows the raft's height.
#pragma once

#include <array>

#include "engine/core/Vector3.h"
#include "game/camera/ChaseCameraSettings.h"
#include "game/framework/BaseComponent.h"

namespace engine {
class Camera;
}

namespace game {

class IChaseTarget;
class IChaseCameraReaders;

class ChaseCamera : public BaseComponent, public ChaseCameraSettings {
public:
    // The camera subscribes to no event.
    static constexpr std::array<int, 0> EventTypes{};

    // Designer-set: the camera it drives and the raft it follows.
    engine::Camera* Camera = nullptr;
    IChaseTarget* Target = nullptr;
    // The iceberg and milestone readers; without them there is neither.
    const IChaseCameraReaders* Readers = nullptr;

    // Kept: the chased point, its vertical speed, the combined offset and the drag part of it.
    // The camera object's local position is always position + offset.
    engine::Vector3 position{};
    float velocity = 0.0f;
    engine::Vector3 offset{};
    engine::Vector3 CurrentDragOffset{};

    void OnCreate() override;
    void OnFixedStep() override;

    float GetTargetHeight(float waveHeight, float characterHeight) const;
    float GetMaxVelocity() const;
    float GetAcceleration() const;
    // Moves CurrentDragOffset one fixed step towards where it belongs and returns it.
    engine::Vector3 GetDragOffset();

private:
    bool RaftDrowned() const;
    // The height offset for a raft at height y.
    engine::Vector3 HeightOffset(float y) const;
    float HeightFraction(float y) const;
};

}  // namespace game
