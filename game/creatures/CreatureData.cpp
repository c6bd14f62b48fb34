/*
 * Loads the designer records of the bomb, bird and fish and copies them onto live components.
 * LoadCreatureData opens the Collectables data once and hands its nested records to small readers,
 * each of which checks ranges and fills a plain struct. The Apply functions later copy such a
 * struct field by field, without checking again, so the limits set in the readers are the ones
 * that count. A new setting therefore needs a field in the struct, a read here and, if a component
 * uses it, a line in the matching Apply function.
 */
#include "game/creatures/CreatureData.h"

#include <tuple>

#include "engine/data/DataFile.h"
#include "game/creatures/Bird.h"
#include "game/creatures/Collectable.h"
#include "game/creatures/Collidable.h"

namespace game {

using engine::DataFile;
using engine::RecordReader;

namespace {

// A wide bound for distances and positions that may have either sign.
constexpr float kBig = 1.0e4f;

}  // namespace

CollidableRecord ReadCollidableRecord(const RecordReader& r) {
    CollidableRecord c;
    c.CheckCloseCall = r.Bool("CheckCloseCall");
    // 0 or less switches close calls off.
    c.CloseCallDistance = r.Float("CloseCallDistance", -kBig, kBig);
    // Negative values are allowed, since this is a world x and not a distance.
    c.CloseCallTriggerPosition = r.Float("CloseCallTriggerPosition", -kBig, kBig);
    c.FireAvoided = r.Bool("FireAvoided");
    c.CollideDuringMilestone = r.Bool("CollideDuringMilestone");
    return c;
}

namespace {

// Reads what the three kinds share. Fields particular to one kind are read by the caller from the
// same record or from an object nested in it.
CreatureKind ReadKind(const RecordReader& r) {
    CreatureKind k;
    k.Key = r.String("Key");
    if (k.Key.empty()) r.Fail("Key", "must not be empty");
    // 0 means that no copies are made ahead of the first run.
    k.Prewarm = r.Int("Prewarm", 0, 256);
    k.ModelScale = r.Float("ModelScale", 0.01f, 100.0f);
    k.ColliderCenter = r.Vector3("ColliderCenter", -100.0f, 100.0f);
    k.ColliderSize = r.Vector3("ColliderSize", 0.0f, 100.0f);
    // Written as a negated comparison so that NaN is refused along with 0; a box with a flat side
    // would have no volume.
    for (float v : {k.ColliderSize.x, k.ColliderSize.y, k.ColliderSize.z})
        if (!(v > 0.0f)) r.Fail("ColliderSize", "every side must be above 0");
    k.Judging = ReadCollidableRecord(r.Object("Collidable"));
    return k;
}

// Takes the same record as ReadKind, so the pickup fields sit beside Key and ModelScale and not in
// an object of their own.
CollectableRecord ReadPickup(const RecordReader& r) {
    CollectableRecord c;
    c.Speed = r.Float("Speed", -100.0f, 100.0f);
    c.RewardText = r.String("RewardText");
    c.ParticleKey = r.String("ParticleKey");
    c.TextKey = r.String("TextKey");
    return c;
}

BirdFlight ReadFlight(const RecordReader& r) {
    BirdFlight f;
    f.MinHeight = r.Float("MinHeight", 0.0f, 100.0f);
    f.Lookahead = r.Float("Lookahead", 0.0f, 100.0f);
    f.WaveClearance = r.Float("WaveClearance", 0.0f, 100.0f);
    // This limit stays at 0.01 or more and the next at -0.01 or less, so climbing and diving keep
    // opposite signs and neither limit can be 0.
    f.MaxVelocity = r.Float("MaxVelocity", 0.01f, 100.0f);
    f.MinVelocity = r.Float("MinVelocity", -100.0f, -0.01f);
    f.ClimbAccelerationFactor = r.Float("ClimbAccelerationFactor", 0.01f, 100.0f);
    // The pair comes back in the order the names are given, so the targets of the tie must keep
    // that order too.
    std::tie(f.MinClimbAcceleration, f.MaxClimbAcceleration) =
        r.FloatRange("MinClimbAcceleration", "MaxClimbAcceleration", 0.0f, 1000.0f);
    // Both are added to the velocity, so a slowing climb and a dive are negative.
    f.ClimbDecceleration = r.Float("ClimbDecceleration", -1000.0f, 0.0f);
    f.DiveAcceleration = r.Float("DiveAcceleration", -1000.0f, 0.0f);
    // The names follow the flight and not the size of the number: MaxAngle belongs to the full
    // dive. The defaults are -20 here and 20 for MinAngle, so the two must not be put through a
    // min-max check.
    f.MaxAngle = r.Float("MaxAngle", -90.0f, 90.0f);
    f.MinAngle = r.Float("MinAngle", -90.0f, 90.0f);
    f.RotationSpeed = r.Float("RotationSpeed", 0.0f, 10000.0f);
    f.FlapRate = r.Float("FlapRate", 0.01f, 20.0f);
    return f;
}

SurfaceRide ReadRide(const RecordReader& r) {
    SurfaceRide ride;
    ride.Offset = r.Float("Offset", -10.0f, 10.0f);
    // The angle is in degrees, but the speed on the next line is in radians per second: 6.28 gives
    // about one sway a second.
    ride.SwayAngle = r.Float("SwayAngle", 0.0f, 45.0f);
    ride.SwaySpeed = r.Float("SwaySpeed", 0.0f, 20.0f);
    return ride;
}

}  // namespace

CreatureData LoadCreatureData(const std::filesystem::path& folder) {
    return DataFile::Read(folder, "Collectables", [](DataFile& file) {
        RecordReader r = file.Record();
        CreatureData d;
        // The bomb has a ride and no pickup; the bird and the fish have a pickup, and the bird
        // alone has a flight.
        RecordReader bomb = r.Object("Bomb");
        d.Bomb = ReadKind(bomb);
        d.BombRide = ReadRide(bomb.Object("Ride"));
        RecordReader bird = r.Object("Bird");
        d.Bird = ReadKind(bird);
        d.BirdPickup = ReadPickup(bird);
        d.Flight = ReadFlight(bird.Object("Flight"));
        RecordReader fish = r.Object("Fish");
        d.Fish = ReadKind(fish);
        d.FishPickup = ReadPickup(fish);
        return d;
    });
}

// The type comes from the caller and not from the data, so one record layout serves every kind of
// hazard.
void ApplyCollidableRecord(const CollidableRecord& record, Enums::CollidableType type,
                           Collidable& collidable) {
    collidable.CollidableType = type;
    collidable.CheckCloseCall = record.CheckCloseCall;
    collidable.CloseCallDistance = record.CloseCallDistance;
    collidable.CloseCallTriggerPosition = record.CloseCallTriggerPosition;
    collidable.FireAvoided = record.FireAvoided;
    collidable.CollideDuringMilestone = record.CollideDuringMilestone;
}

void ApplyCollectableRecord(const CollectableRecord& record, Enums::CollectableType type,
                            Collectable& collectable) {
    collectable.CollectableType = type;
    collectable.Speed = record.Speed;
    collectable.RewardText = record.RewardText;
    collectable.ParticleKey = record.ParticleKey;
    collectable.TextKey = record.TextKey;
}

// FlapRate stays behind in the record, because Bird has no field for it.
void ApplyBirdFlight(const BirdFlight& flight, Bird& bird) {
    bird.MinHeight = flight.MinHeight;
    bird.Lookahead = flight.Lookahead;
    bird.WaveClearance = flight.WaveClearance;
    bird.MaxVelocity = flight.MaxVelocity;
    bird.MinVelocity = flight.MinVelocity;
    bird.ClimbAccelerationFactor = flight.ClimbAccelerationFactor;
    bird.MinClimbAcceleration = flight.MinClimbAcceleration;
    bird.MaxClimbAcceleration = flight.MaxClimbAcceleration;
    bird.ClimbDecceleration = flight.ClimbDecceleration;
    bird.DiveAcceleration = flight.DiveAcceleration;
    bird.MaxAngle = flight.MaxAngle;
    bird.MinAngle = flight.MinAngle;
    bird.RotationSpeed = flight.RotationSpeed;
}

}  // namespace game
