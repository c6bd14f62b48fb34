// Something that moves with the world's scroll speed and is told when it changes (rain, snow).
#pragma once

namespace game {

class WorldVelocityFollower {
public:
    virtual ~WorldVelocityFollower() = default;
    virtual void SetWorldVelocity(float worldVelocity) = 0;
};

}  // namespace game
