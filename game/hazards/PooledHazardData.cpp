/*
 * Fills one PooledHazardData from two data files, the mantaray's and then the pentapus's, each
 * through a callback that writes straight into the shared result. Two helpers read what both
 * records have in common: the close-call numbers, and the animator, which is checked against the
 * trigger name that the creature's own class uses. A failure throws out of the loader, so the
 * caller gets both records or neither.
 */
#include "game/hazards/PooledHazardData.h"

#include <string>

#include "engine/anim/AnimationData.h"
#include "engine/anim/AnimatorController.h"
#include "engine/data/DataFile.h"
#include "game/hazards/Mantaray.h"
#include "game/hazards/Pentapus.h"

namespace game {

namespace {

constexpr float kPlace = 1000.0f;

CloseCallRecord ReadCloseCall(const engine::RecordReader& r) {
    CloseCallRecord c;
    c.CloseCallDistance = r.Float("CloseCallDistance", 0.0f, 100.0f);
    c.CloseCallTriggerPosition = r.Float("CloseCallTriggerPosition", -kPlace, kPlace);
    return c;
}

// The creature's state machine; it must offer the attack trigger its creature sets.
std::shared_ptr<const engine::AnimatorController> ReadAnimator(const engine::RecordReader& r,
                                                               const char* trigger) {
    std::shared_ptr<engine::AnimatorController> c =
        engine::AnimationData::ReadController(r.Object("Animator"));
    const int p = c->FindParameter(trigger);
    // A negative index means that there is no such parameter; testing it first keeps it from being
    // cast to a huge unsigned one. The type counts as well: a bool named "Attack" is refused just
    // like a missing parameter.
    if (p < 0 ||
        c->Parameters()[static_cast<std::size_t>(p)].type != engine::AnimatorParameterType::Trigger)
        r.Fail("Animator", std::string("needs the trigger \"") + trigger + "\"");
    return c;
}

}  // namespace

PooledHazardData LoadPooledHazardData(const std::filesystem::path& folder) {
    PooledHazardData d;
    engine::DataFile::Read(folder, "Mantaray", [&](engine::DataFile& f) {
        engine::RecordReader r = f.Record();
        MantarayRecord& m = d.Mantaray;
        m.SpawnLocation = r.Vector3("SpawnLocation", -kPlace, kPlace);
        m.WaitLocation = r.Vector3("WaitLocation", -kPlace, kPlace);
        m.AttackLocation = r.Vector3("AttackLocation", -kPlace, kPlace);
        m.ExitLocation = r.Vector3("ExitLocation", -kPlace, kPlace);
        // Each leg's time is its length over its speed.
        m.SwimSpeed = r.Float("SwimSpeed", 0.01f, 1000.0f);
        // Also sets the time of the exit leg, which borrows the attack leg's duration: 20 units at
        // speed 10 make both last 2 s. The lower bound keeps Mantaray::DoPath from dividing by
        // zero.
        m.AttackSpeed = r.Float("AttackSpeed", 0.01f, 1000.0f);
        m.Scale = r.Float("Scale", 0.01f, 100.0f);
        m.CloseCall = ReadCloseCall(r);
        m.Animator = ReadAnimator(r, Mantaray::AttackParameter);
        m.Prewarm = r.Int("Prewarm", 0, 16);
    });
    engine::DataFile::Read(folder, "Pentapus", [&](engine::DataFile& f) {
        engine::RecordReader r = f.Record();
        PentapusRecord& p = d.Pentapus;
        p.Scale = r.Float("Scale", 0.01f, 100.0f);
        // The mantaray has no such pair in its record because its path switches both flags itself,
        // off at the start and on for the exit leg.
        p.CheckCloseCall = r.Bool("CheckCloseCall");
        p.FireAvoided = r.Bool("FireAvoided");
        p.CloseCall = ReadCloseCall(r);
        p.Animator = ReadAnimator(r, Pentapus::AttackParameter);
        p.Prewarm = r.Int("Prewarm", 0, 16);
    });
    return d;
}

}  // namespace game
