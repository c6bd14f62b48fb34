// What the run controller asks of a weather emitter: to follow the world's scroll velocity.
#pragma once

namespace game {

class IWeatherEmitter {
public:
    virtual ~IWeatherEmitter() = default;

    // The world velocity: negative while the raft moves forward.
    virtual void SetWorldVelocity(float velocity) = 0;
};

}  // namespace game
