// What the raft's respawn asks of the whale: the least speed it may sail at, scaled for the run.
#pragma once

namespace game {

class IWhaleVelocity {
public:
    virtual ~IWhaleVelocity() = default;
    virtual float ScaledMinVelocity() const = 0;
};

}  // namespace game
