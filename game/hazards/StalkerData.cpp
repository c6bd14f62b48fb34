/*
 * Turns the two creature records into checked settings and copies those into the live components.
 * ReadCommon fills the fields both records share, and LoadStalkerData adds each creature's own
 * fields and the rules between fields. The Apply functions run later, while the objects are being
 * built, and cover what the components themselves use; scale, collider box, swim depth and leap
 * height are left to the code that builds the bodies.
 */
#include "game/hazards/StalkerData.h"

#include "engine/data/DataFile.h"
#include "game/creatures/Collidable.h"
#include "game/hazards/Eagle.h"
#include "game/hazards/Shark.h"

namespace game {

using engine::DataFile;
using engine::RecordReader;

namespace {

// How far from the raft a creature may go, and the angles of a pose.
constexpr float kPlace = 1000.0f;
constexpr float kDegrees = 360.0f;
constexpr float kSpeed = 1000.0f;

void ReadCommon(const RecordReader& r, StalkerSettings& s) {
    // Travel times are distances divided by these speeds, so the lower bound keeps zero out. At
    // 0.01 a path of 10 units takes 1000 s.
    s.SwimVelocity = r.Float("SwimVelocity", 0.01f, kSpeed);
    s.StartAttackVelocity = r.Float("StartAttackVelocity", 0.01f, kSpeed);
    s.AttackVelocity = r.Float("AttackVelocity", 0.01f, kSpeed);
    s.Warnings = r.Int("Warnings", 0, 1000);
    s.SpawnPosition = r.Vector3("SpawnPosition", -kPlace, kPlace);
    s.SpawnRotation = r.Vector3("SpawnRotation", -kDegrees, kDegrees);
    s.WaitPosition = r.Vector3("WaitPosition", -kPlace, kPlace);
    s.AttackRotation = r.Vector3("AttackRotation", -kDegrees, kDegrees);
    s.AttackStartPosition = r.Vector3("AttackStartPosition", -kPlace, kPlace);
    s.AttackEndRotation = r.Vector3("AttackEndRotation", -kDegrees, kDegrees);
    s.AttackEndPosition = r.Vector3("AttackEndPosition", -kPlace, kPlace);
    s.Scale = r.Float("Scale", 0.01f, 100.0f);
    s.ColliderCenter = r.Vector3("ColliderCenter", -100.0f, 100.0f);
    // The lower bound keeps the box from being flat along an axis.
    s.ColliderSize = r.Vector3("ColliderSize", 0.01f, 100.0f);
    s.CloseCallDistance = r.Float("CloseCallDistance", 0.0f, 100.0f);
    // A position, so it may be negative, unlike the distance above.
    s.CloseCallTriggerPosition = r.Float("CloseCallTriggerPosition", -kPlace, kPlace);
    s.CollideDuringMilestone = r.Bool("CollideDuringMilestone");
}

}  // namespace

StalkerData LoadStalkerData(const std::filesystem::path& folder) {
    StalkerData d;
    DataFile::Read(folder, "Shark", [&](DataFile& f) {
        RecordReader r = f.Record();
        SharkSettings& s = d.Shark;
        // Has to come before the check below, which compares two of the fields it reads.
        // Shark::EstimateTimeToZPosition divides by their difference in z.
        ReadCommon(r, s);
        // The leap crosses the raft's lane along z; a leap with no way in z has no time to it.
        if (s.AttackEndPosition.z == s.AttackStartPosition.z)
            r.Fail("AttackEndPosition", "must differ from AttackStartPosition in z");
        s.SubmergePosition = r.Vector3("SubmergePosition", -kPlace, kPlace);
        s.SplashParticleOffset = r.Vector3("SplashParticleOffset", -100.0f, 100.0f);
        s.RippleParticleOffset = r.Vector3("RippleParticleOffset", -100.0f, 100.0f);
        s.SplashParticleKey = r.String("SplashParticleKey");
        s.RippleParticleKey = r.String("RippleParticleKey");
        // Depth may be 0, but the leap must then still be higher than 0. Equal values are refused:
        // depth 1 with height 1 fails, while height 1.5 passes. The rule also keeps the sum of the
        // two above zero, and SurfaceCrossings in the setup code divides by a multiple of that
        // sum.
        s.SwimDepth = r.Float("SwimDepth", 0.0f, 100.0f);
        s.LeapHeight = r.Float("LeapHeight", 0.0f, 100.0f);
        // The leap's events fire where the body crosses the surface, so it has to get out.
        if (s.LeapHeight <= s.SwimDepth) r.Fail("LeapHeight", "must be above SwimDepth");
    });
    DataFile::Read(folder, "Eagle", [&](DataFile& f) {
        RecordReader r = f.Record();
        ReadCommon(r, d.Eagle);
        d.Eagle.ExitPosition = r.Vector3("ExitPosition", -kPlace, kPlace);
        d.Eagle.AttackExitPosition = r.Vector3("AttackExitPosition", -kPlace, kPlace);
    });
    // Reached when both records have passed, since a bad value throws; a caller does not get a
    // half-read set.
    return d;
}

// Copies field by field, so a new setting needs a line here as well as in the struct and the
// reader, or the shark keeps its default. The particle keys are not copied because they belong to
// the particles component.
void ApplySharkSettings(const SharkSettings& s, Shark& shark) {
    shark.SwimVelocity = s.SwimVelocity;
    shark.StartAttackVelocity = s.StartAttackVelocity;
    shark.AttackVelocity = s.AttackVelocity;
    shark.Warnings = s.Warnings;
    shark.SpawnPosition = s.SpawnPosition;
    shark.SpawnRotation = s.SpawnRotation;
    shark.WaitPosition = s.WaitPosition;
    shark.SubmergePosition = s.SubmergePosition;
    shark.AttackRotation = s.AttackRotation;
    shark.AttackStartPosition = s.AttackStartPosition;
    shark.AttackEndRotation = s.AttackEndRotation;
    shark.AttackEndPosition = s.AttackEndPosition;
    shark.SplashParticleOffset = s.SplashParticleOffset;
    shark.RippleParticleOffset = s.RippleParticleOffset;
}

// The eagle has two ways out, one of them for after an attack, where the shark has its submerge
// point.
void ApplyEagleSettings(const EagleSettings& s, Eagle& eagle) {
    eagle.SwimVelocity = s.SwimVelocity;
    eagle.StartAttackVelocity = s.StartAttackVelocity;
    eagle.AttackVelocity = s.AttackVelocity;
    eagle.Warnings = s.Warnings;
    eagle.SpawnPosition = s.SpawnPosition;
    eagle.SpawnRotation = s.SpawnRotation;
    eagle.WaitPosition = s.WaitPosition;
    eagle.ExitPosition = s.ExitPosition;
    eagle.AttackRotation = s.AttackRotation;
    eagle.AttackStartPosition = s.AttackStartPosition;
    eagle.AttackEndRotation = s.AttackEndRotation;
    eagle.AttackEndPosition = s.AttackEndPosition;
    eagle.AttackExitPosition = s.AttackExitPosition;
}

// Takes the shared base, so either creature's record fits. The collider's box is set separately,
// when the collider is added.
void ApplyCollidableSettings(const StalkerSettings& s, Collidable& collidable) {
    collidable.CloseCallDistance = s.CloseCallDistance;
    collidable.CloseCallTriggerPosition = s.CloseCallTriggerPosition;
    collidable.CollideDuringMilestone = s.CollideDuringMilestone;
}

}  // namespace game
