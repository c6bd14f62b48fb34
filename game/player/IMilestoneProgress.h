// What the raft asks of the milestones: whether one is in progress (a current milestone is set).
#pragma once

namespace game {

class IMilestoneProgress {
public:
    virtual ~IMilestoneProgress() = default;
    virtual bool IsMilestoneInProgress() const = 0;
};

}  // namespace game
