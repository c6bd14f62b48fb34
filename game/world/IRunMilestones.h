// What the run controller asks of the milestones: the checkpoint a run starts from.
#pragma once

namespace game {

class MilestoneAsset;

class IRunMilestones {
public:
    virtual ~IRunMilestones() = default;

    // None for a start from distance 0.
    virtual const MilestoneAsset* CheckpointMilestone() const = 0;
};

}  // namespace game
