// What the schedules read of the milestones: the one in progress, the one being passed, and where
// its landmark stands.
#pragma once

namespace engine {
class Transform;
}

namespace game {

class MilestoneAsset;

class ISpawnMilestones {
public:
    virtual ~ISpawnMilestones() = default;

    virtual const MilestoneAsset* CurrentMilestone() const = 0;
    virtual const MilestoneAsset* CurrentOrPassingMilestone() const = 0;
    // The landmark of that milestone, or null while none stands.
    virtual const engine::Transform* MilestoneObject() const = 0;
};

}  // namespace game
