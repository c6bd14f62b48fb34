// What the run controller's scene reference to the storm offers: switching its strikes on and off.
#pragma once

namespace game {

class IRunLightning {
public:
    virtual ~IRunLightning() = default;

    virtual void SetEnabled(bool enabled) = 0;
};

}  // namespace game
