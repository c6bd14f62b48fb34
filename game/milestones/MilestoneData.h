// The milestone records and the milestone manager's designer values, read from data/.
#pragma once

#include <filesystem>
#include <vector>

#include "game/world/MilestoneAsset.h"

namespace game {

class MilestoneManager;

struct MilestoneData {
    // In course order.
    std::vector<MilestoneAsset> Milestones;
    float ApproachMilestoneDistance = 0.0f;
    bool UseTestMilestone = false;
    int TestMilestone = 0;
};

// Reads data/MilestoneAsset.json and data/MilestoneManager.json; throws engine::DataError naming
// the file, the record and the field on a missing or bad field, a landmark no builder makes, or
// milestones out of course order.
MilestoneData LoadMilestoneData(const std::filesystem::path& folder);

// Hands the records and values to the manager (before it is created).
void ApplyMilestoneData(const MilestoneData& data, MilestoneManager& manager);

}  // namespace game
