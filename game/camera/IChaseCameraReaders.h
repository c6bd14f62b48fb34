// What the chase camera reads from the world beyond the run state and the sea: the iceberg on
// screen and the milestone in frame.
#pragma once

namespace engine {
class Transform;
}

namespace game {

class IChaseCameraReaders {
public:
    virtual ~IChaseCameraReaders() = default;

    virtual bool IcebergOnScreen() const = 0;
    // The iceberg on screen (its local y scale is its height); null when there is none.
    virtual const engine::Transform* GetIceberg() const = 0;
    // The current milestone's landmark is in the camera's frame.
    virtual bool InFrameCurrentMilestone() const = 0;
};

}  // namespace game
