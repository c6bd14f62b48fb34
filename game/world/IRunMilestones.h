// What the run asks of the milestones: the checkpoint a run starts from, and the milestone in
// progress (hazards stand down while one is set).
#pragma once

namespace game {

class MilestoneAsset;

class IRunMilestones {
public:
    virtual ~IRunMilestones() = default;

    // None for a start from distance 0.
    virtual const MilestoneAsset* CheckpointMilestone() const = 0;
    // None while no milestone is in progress.
    virtual const MilestoneAsset* CurrentMilestone() const = 0;
};

}  // namespace game
