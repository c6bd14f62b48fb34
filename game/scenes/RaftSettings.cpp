/*
 * Reads the raft record field by field, each number with the range it must lie in, and returns the
 * filled settings by value.
 */
#include "game/scenes/RaftSettings.h"

#include <tuple>

#include "engine/data/DataFile.h"

namespace game {

RaftSettings LoadRaftSettings(const std::filesystem::path& folder) {
    // Angles may go up to one full turn either way.
    constexpr float kDegrees = 360.0f;
    constexpr float kPlace = 100.0f;
    return engine::DataFile::Read(folder, "Raft", [&](engine::DataFile& f) {
        engine::RecordReader r = f.Record();
        RaftSettings s;
        s.FloatSailPivotRotation = r.Vector3("FloatSailPivotRotation", -kDegrees, kDegrees);
        s.PivotRotationSpeed = r.Float("PivotRotationSpeed", 1.0f, 10000.0f);
        s.MasteryParticlePosition = r.Vector3("MasteryParticlePosition", -kPlace, kPlace);
        s.MilestoneVelocity = r.Float("MilestoneVelocity", 0.0f, 1000.0f);
        s.ForceNoobMode = r.Bool("ForceNoobMode");
        s.SlipAngle = r.Float("SlipAngle", 0.0f, 90.0f);
        // One call reads both ends of the slip range, and tie spreads the pair over the two
        // fields.
        std::tie(s.SlipStart, s.SlipEnd) = r.FloatRange("SlipStart", "SlipEnd", 0.0f, 1.0f);
        s.ColliderCenter = r.Vector3("ColliderCenter", -kPlace, kPlace);
        // The lower bound is above zero, so the trigger box keeps some thickness on each axis.
        s.ColliderSize = r.Vector3("ColliderSize", 0.01f, kPlace);
        s.BreathePosition = r.Vector3("BreathePosition", -kPlace, kPlace);
        s.CloakPosition = r.Vector3("CloakPosition", -kPlace, kPlace);
        s.CloakColumns = r.Int("CloakColumns", 2, 16);
        s.CloakRows = r.Int("CloakRows", 2, 16);
        // Braces evaluate from left to right: the width is read first and becomes x, the length
        // becomes y.
        s.CloakSize = {r.Float("CloakWidth", 0.01f, 10.0f), r.Float("CloakLength", 0.01f, 10.0f)};
        s.CloakDamping = r.Float("CloakDamping", 0.0f, 1.0f);
        s.CloakWind = r.Vector3("CloakWind", -kPlace, kPlace);
        s.CloakYaw = r.Float("CloakYaw", -kDegrees, kDegrees);
        return s;
    });
}

}  // namespace game
