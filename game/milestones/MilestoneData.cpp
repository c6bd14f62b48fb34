/*
 * Turns the two JSON tables into a MilestoneData and copies that onto a manager. ReadMilestone
 * checks each record by itself, then the loader checks it against its predecessor, so the list
 * comes out in strictly rising start distance. The manager's own values are read second because
 * the range of one depends on how many milestones were loaded.
 */
#include "game/milestones/MilestoneData.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/OutputPath.h"
#include "engine/data/DataFile.h"
#include "game/milestones/Landmarks.h"
#include "game/milestones/MilestoneManager.h"

namespace game {

using engine::DataFile;
using engine::RecordReader;

namespace {

// Upper bound of each distance field read here, course positions and lengths alike.
constexpr float kFar = 1.0e7f;
// How far from the raft a landmark may stand.
constexpr float kPlace = 1000.0f;

MilestoneAsset ReadMilestone(const RecordReader& r) {
    MilestoneAsset m;
    m.Name = r.String("Name");
    if (m.Name.empty()) r.Fail("Name", "must not be empty");
    m.StartDistance = r.Float("StartDistance", 0.0f, kFar);
    m.EndDistance = r.Float("EndDistance", 0.0f, kFar);
    // The milestone lasts until its length is sailed; an empty stretch is never entered.
    if (!(m.EndDistance > m.StartDistance)) r.Fail("EndDistance", "must be above StartDistance");
    m.DelayDistance = r.Float("DelayDistance", 0.0f, kFar);
    m.LandmarkKey = r.String("LandmarkKey");
    // The key is checked at load time, so a misspelt one fails here with its record instead of
    // when the landmark is to be placed.
    const auto& keys = Landmarks::Keys();
    if (std::find(keys.begin(), keys.end(), m.LandmarkKey) == keys.end())
        r.Fail("LandmarkKey",
               "no landmark is built for \"" + engine::OutputPath::Shown(m.LandmarkKey, 40) + "\"");
    m.SpawnPosition = r.Vector3("SpawnPosition", -kPlace, kPlace);
    m.HideMountainDistance = r.Float("HideMountainDistance", 0.0f, kFar);
    return m;
}

}  // namespace

MilestoneData LoadMilestoneData(const std::filesystem::path& folder) {
    MilestoneData data;
    DataFile::Read(folder, "MilestoneAsset", [&](DataFile& file) {
        for (const RecordReader& r : file.Records()) {
            MilestoneAsset m = ReadMilestone(r);
            // The next milestone is the one after the furthest reached, so the list is the course.
            if (!data.Milestones.empty() &&
                !(m.StartDistance > data.Milestones.back().StartDistance))
                r.Fail("StartDistance", "must be above the previous milestone's");
            data.Milestones.push_back(std::move(m));
        }
    });
    DataFile::Read(folder, "MilestoneManager", [&](DataFile& file) {
        RecordReader r = file.Record();
        data.ApproachMilestoneDistance = r.Float("ApproachMilestoneDistance", 0.0f, kFar);
        data.UseTestMilestone = r.Bool("UseTestMilestone");
        // An index into the list just read: three milestones allow -1 to 2, an empty list only -1.
        const int last = static_cast<int>(data.Milestones.size()) - 1;
        data.TestMilestone = r.Int("TestMilestone", -1, std::max(last, -1));
    });
    return data;
}

// Replaces the manager's whole list, so pointers to its earlier elements dangle. OnCreate reads
// the test values, which is why this has to come first.
void ApplyMilestoneData(const MilestoneData& data, MilestoneManager& manager) {
    manager.Milestones = data.Milestones;
    manager.ApproachMilestoneDistance = data.ApproachMilestoneDistance;
    manager.UseTestMilestone = data.UseTestMilestone;
    manager.TestMilestone = data.TestMilestone;
}

}  // namespace game
