/*
 * Decides when and where hazards, animals, mountains and decorations enter the run. StartSchedules
 * starts one endless routine per kind on the WorldManager; each repeats a pass that checks the
 * run's state, its due time and often the waves, then takes an object from a pool, places it and
 * hands it to the manager to track. Due times, pools and level settings live in the WorldManager,
 * and this class adds the timing and placing. Bombs, icebergs, the shark and the eagle are timed
 * against a wave, so that both reach the raft together.
 */
#include "game/spawning/WorldSpawner.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/RoutinePool.h"
#include "engine/time/Time.h"
#include "game/framework/CachedPrefs.h"
#include "game/framework/Constants.h"
#include "game/framework/KeyedPoolable.h"
#include "game/framework/LocalDataHelper.h"
#include "game/framework/MathfExtensions.h"
#include "game/framework/TutorialState.h"
#include "game/milestones/MilestoneManager.h"
#include "game/ocean/WaveManager.h"
#include "game/player/Moveable.h"
#include "game/spawning/ISpawnMilestones.h"
#include "game/spawning/ISpawnTheme.h"
#include "game/spawning/ISpawnTutorial.h"
#include "game/spawning/ISpawnedBird.h"
#include "game/spawning/ISpawnedEagle.h"
#include "game/spawning/ISpawnedPentapus.h"
#include "game/spawning/ISpawnedShark.h"
#include "game/world/IRunCharacter.h"
#include "game/world/MilestoneAsset.h"
#include "game/world/WorldManager.h"

namespace game {

namespace {

using engine::Random;
using engine::Vector3;
using Enums::AttackState;
using Enums::WaveType;

// The clock the due times are compared with, so they have to be set on game time too.
float Now() {
    return static_cast<float>(engine::Time::GameTime());
}

// A pass that returns true is repeated after the active wait; false means its conditions are far
// off and the idle wait will do.
constexpr engine::Yield Active = engine::Yield::WaitSeconds(WorldSpawner::ActivePeriod);
constexpr engine::Yield Idle = engine::Yield::WaitSeconds(WorldSpawner::IdlePeriod);

// The stored count of warnings a player has seen of one kind.
struct WarningCounter {
    int (*Get)();
    void (*Set)(int);
};
constexpr WarningCounter BombCounter{&LocalDataHelper::BombWarnings,
                                     &LocalDataHelper::SetBombWarnings};
constexpr WarningCounter PentapusCounter{&LocalDataHelper::PentapusWarnings,
                                         &LocalDataHelper::SetPentapusWarnings};
constexpr WarningCounter MantarayCounter{&LocalDataHelper::MantarayWarnings,
                                         &LocalDataHelper::SetMantarayWarnings};
constexpr WarningCounter IcebergCounter{&LocalDataHelper::IcebergWarnings,
                                        &LocalDataHelper::SetIcebergWarnings};

// Marks a new hazard while the player has seen fewer warnings of its kind than the cap (always
// when told); the stored count goes up and is written out either way.
void Warn(WorldManager& world, KeyedPoolable& target, const WarningCounter& counter, int cap,
          float offset, bool always = false) {
    // With a cap of 3, the hazards met at counts 0, 1 and 2 are marked and the one at 3 is not.
    const int seen = counter.Get();
    if (!always && seen >= cap) return;
    counter.Set(seen + 1);
    CachedPrefs::Flush();
    world.AttachWarning(target.transform(), offset);
}

// A point drawn per axis, x then y then z, between the corners of a box.
Vector3 InBox(const Vector3& min, const Vector3& max) {
    // Three statements rather than three arguments: C++ leaves the order of evaluating arguments
    // open, and the draws would then come in no fixed order.
    const float x = Random::Range(min.x, max.x);
    const float y = Random::Range(min.y, max.y);
    const float z = Random::Range(min.z, max.z);
    return {x, y, z};
}

bool IsAny(WaveType type, std::initializer_list<WaveType> types) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// The milestone manager as the schedules see it.
class ManagerMilestones final : public ISpawnMilestones {
public:
    const MilestoneAsset* CurrentMilestone() const override {
        // Instance is looked up on every call, so a manager that appears or goes away later is
        // noticed.
        return MilestoneManager::Instance ? MilestoneManager::Instance->CurrentMilestone()
                                          : nullptr;
    }
    const MilestoneAsset* CurrentOrPassingMilestone() const override {
        return MilestoneManager::Instance ? MilestoneManager::Instance->CurrentOrPassingMilestone()
                                          : nullptr;
    }
    const engine::Transform* MilestoneObject() const override {
        const Poolable* landmark =
            MilestoneManager::Instance ? MilestoneManager::Instance->MilestoneObject() : nullptr;
        return landmark ? &landmark->transform() : nullptr;
    }
};
// Holds no state, so one object can serve every spawner, and the pointer MilestoneSource returns
// stays valid.
const ManagerMilestones kManagerMilestones;

}  // namespace

// A World set beforehand is kept. StartSchedules and the passes use World unchecked, so one must
// be found here or set before they run.
void WorldSpawner::OnCreate() {
    if (!World) World = gameObject().GetComponent<WorldManager>();
    if (World) World->Spawner = this;
}

// The routines do not end by themselves, so a second call would double every kind of spawn.
void WorldSpawner::StartSchedules() {
    WorldManager& w = *World;
    // The stored values the schedules read come into the store's cache now, so that the first
    // warning of a run only writes.
    LocalDataHelper::WaveTutorialComplete();
    for (const WarningCounter* counter :
         {&BombCounter, &PentapusCounter, &MantarayCounter, &IcebergCounter})
        counter->Get();
    // The shark's and the eagle's own counters too.
    LocalDataHelper::SharkWarnings();
    LocalDataHelper::EagleWarnings();
    w.StartRoutine(BombSchedule());
    w.StartRoutine(SharkSchedule());
    w.StartRoutine(PentapusSchedule());
    w.StartRoutine(MantaraySchedule());
    w.StartRoutine(
        MountainSchedule(w.MountainKey, w.MountainWorldVelocityFactor, w.MountainSpawnPosition));
    w.StartRoutine(MountainSchedule(w.BackMountainKey, w.BackMountainWorldVelocityFactor,
                                    w.BackMountainSpawnPosition));
    w.StartRoutine(FishSchedule());
    w.StartRoutine(BirdSchedule());
    w.StartRoutine(EagleSchedule());
    w.StartRoutine(IcebergSchedule());
    w.StartRoutine(WorldItemSchedule());
    // The schedules keep their frames for the controller's whole life; the routines of a run's
    // rarer moments must still find spare frames parked, as the scene reserved them.
    engine::RoutinePool::Reserve(SpareRoutineFrameSize, SpareRoutineFrames);
}

void WorldSpawner::PlaceStartingMountains() {
    PlaceStartingMountains(World->MountainKey, World->MountainSpawnPosition);
    PlaceStartingMountains(World->BackMountainKey, World->BackMountainSpawnPosition);
}

// Queries.

bool WorldSpawner::Playing() const {
    return World->GameState == Enums::GameState::Playing;
}

const ISpawnMilestones* WorldSpawner::MilestoneSource() const {
    // A source set from outside takes the place of the milestone manager.
    return Milestones ? Milestones : &kManagerMilestones;
}

bool WorldSpawner::MilestoneCurrent() const {
    return MilestoneSource()->CurrentMilestone() != nullptr;
}

bool WorldSpawner::CharacterAlive() const {
    return World->Character &&
           World->Character->RunCharacterState() == Enums::CharacterState::Alive;
}

bool WorldSpawner::WaveTutorialComplete() const {
    return TutorialState::WaveLessonsLearned();
}

WaveManager* WorldSpawner::Sea() const {
    return Waves ? Waves : WaveManager::Instance;
}

float WorldSpawner::OceanLength() const {
    const WaveManager* sea = Sea();
    // The passes use fractions of this length as x positions; without a sea or an ocean it is 0.
    return sea && sea->Ocean ? sea->Ocean->SurfaceConfig().Size.x : 0.0f;
}

Vector3 WorldSpawner::FlowOffset() const {
    const WaveManager* sea = Sea();
    return sea && sea->Ocean ? sea->Ocean->FlowOffset() : Vector3{};
}

const WaveData* WorldSpawner::FirstWaveAt(float x) const {
    WaveManager* sea = Sea();
    if (!sea) return nullptr;
    const std::vector<WaveData*>& waves = sea->GetWavesAtPosition({x, 0.0f, 0.0f});
    // Where waves overlap, the first in the sea's answer stands for them.
    return waves.empty() ? nullptr : waves.front();
}

const WaveData* WorldSpawner::LastWave() const {
    const WaveManager* sea = Sea();
    if (!sea || sea->GetWaves().empty()) return nullptr;
    return sea->GetWaves().back();
}

float WorldSpawner::TimeToMeet(const WaveData& wave, float x) const {
    // Distance over closing speed: a point at x 60 on a wave moving at -5, with the raft at 10,
    // takes 60 / 15 = 4 seconds. Equal speeds give infinity, which fails the callers' closeness
    // tests.
    return x / std::fabs(wave.WaveVelocity - World->CharacterVelocity());
}

float WorldSpawner::SpawnX(const WaveData& wave, float x) const {
    // Finds where an object carried toward the raft at the raft's own speed must start to arrive
    // together with the wave point x. With the wave at -5, the raft at 10 and x at 60, they meet
    // in 4 seconds, so the object starts at 10 * 4 = 40. Equal speeds divide by zero, hence the
    // isfinite checks in the callers.
    const float velocity = World->CharacterVelocity();
    return -velocity * x / (wave.WaveVelocity - velocity);
}

// Bombs.

bool WorldSpawner::BombPass() {
    WorldManager& w = *World;
    const bool open = Playing() && !MilestoneCurrent();
    const bool tutorialComplete = WaveTutorialComplete();
    // Practice bombs skip this distance limit. The two modes exclude each other, since one needs
    // the tutorial complete and the other needs it unfinished.
    const bool normal = open && tutorialComplete && w.Distance() >= w.LevelConfig.Bomb.MinDistance;
    const bool practice = open && !tutorialComplete && Tutorial && Tutorial->TapWaveDone();
    if (!normal && !practice) return false;

    // Never while the shark is on its way in, waiting or leaping.
    if (Shark) {
        const AttackState shark = Shark->GetAttackState();
        // Returns true to keep the short wait, so bombs resume soon after the shark leaves.
        if (shark != AttackState::Exited && shark != AttackState::Exiting) return true;
    }
    const float size = OceanLength();
    const WaveData* wave = FirstWaveAt(0.4f * size);
    if (!wave || wave->Spacing <= 0.0f ||
        !IsAny(wave->WaveType,
               {WaveType::Rolling, WaveType::Launcher, WaveType::Mega, WaveType::TutorialLaunch}) ||
        !(Now() > w.NextBomb))
        return true;
    // Aims behind or ahead of the peak by a quarter to a half of the wave's width, on the side of
    // larger x: 5 to 10 for a width of 20.
    const float x0 = FlowOffset().x + wave->WavePeakPosition.x +
                     wave->WaveDimension.x / Random::Range(2.0f, 4.0f);
    if (x0 > size) return true;
    // A wave point that keeps pace with the raft never meets it.
    const float spawnX = SpawnX(*wave, x0);
    // A place beyond the middle of the sea is given up for this pass; the next one draws a new
    // point on a wave that has moved on.
    if (!std::isfinite(spawnX) || spawnX > 0.5f * size) return true;

    // A kind nobody provides is skipped before it draws anything.
    if (!w.HasPool(w.BombKey)) return true;
    // Set before the take, so a take that yields nothing still uses up the interval. Practice is
    // true only with a Tutorial, which makes the call on it valid.
    w.SetNextBomb(practice ? Tutorial->BombInterval() : 0.0f);
    KeyedPoolable* bomb = w.TakePooled(w.BombKey);
    if (!bomb) return true;
    const Vector3 lane{spawnX, 0.0f, w.BombLaneZ};
    // Sea() cannot be null here, because the wave came from it. The height is read at the bomb's
    // own x, not at the aimed wave point.
    const float y = Sea()->GetWaveOffsetAtAbsolutePosition(lane, wave).y;
    bomb->transform().SetLocalPosition({spawnX, y, w.BombLaneZ});
    w.TrackObject(bomb);
    // Every practice bomb is marked; the lifetime count still counts it.
    Warn(w, *bomb, BombCounter, w.BombWarnings, WarningOffset, practice);
    return true;
}

engine::Routine WorldSpawner::BombSchedule() {
    // The pass comes before the wait, so the first check happens as soon as the schedule starts.
    for (;;) co_await (BombPass() ? Active : Idle);
}

// The shark.

bool WorldSpawner::SharkPass() {
    if (!Shark) return false;
    WorldManager& w = *World;
    if ((!CharacterAlive() || MilestoneCurrent()) &&
        Shark->GetAttackState() == AttackState::Entered)
        w.StartRoutine(Shark->DoSubmerge());
    // Stands after the retreat above, so a waiting shark still submerges when the character is no
    // longer alive or play has stopped.
    if (w.Distance() < w.LevelConfig.Shark.MinDistance || !WaveTutorialComplete() || !Playing())
        return false;

    const float now = Now();
    if (Shark->GetAttackState() == AttackState::Exited) {
        const WaveData* last = LastWave();
        // Coming in depends on the last wave in the sea's list, while the attack below looks
        // through the whole list for one that fits.
        if (last && IsAny(last->WaveType, {WaveType::Mega, WaveType::Rolling}) &&
            now > w.NextShark) {
            w.SetNextShark();
            w.StartRoutine(Shark->DoSpawn());
        }
    }
    if (Shark->GetAttackState() == AttackState::Entered && !w.IcebergOnScreen() && Sea()) {
        // The leap is timed to the raft's current lane; without a character transform the lane at
        // z 0 stands in.
        const float lane = CharacterTransform ? CharacterTransform->LocalPosition().z : 0.0f;
        const float estimate = Shark->EstimateTimeToZPosition(lane);
        for (const WaveData* wave : Sea()->GetWaves()) {
            if (wave->Spacing <= 0.0f ||
                !IsAny(wave->WaveType, {WaveType::Rolling, WaveType::Launcher, WaveType::Mega}))
                continue;
            // The point lies two thirds of a width from the peak, 20 for a width of 30.
            const float t =
                TimeToMeet(*wave, wave->WavePeakPosition.x + wave->WaveDimension.x / 1.5f);
            // Starts the leap when both arrival times agree to within a tenth of a second: 1.80
            // against 1.75 goes, 2.00 against 1.75 waits. The wave's time shrinks from pass to
            // pass, so a long ActivePeriod could step over this window.
            if (std::fabs(t - estimate) < 0.1f) {
                // Set again here, so the next visit is counted from the attack and not from when
                // the shark came in.
                w.SetNextShark();
                w.StartRoutine(Shark->DoAttack());
                // One attack is enough; a second matching wave would start another routine on the
                // same shark.
                break;
            }
        }
    }
    return true;
}

engine::Routine WorldSpawner::SharkSchedule() {
    for (;;) co_await (SharkPass() ? Active : Idle);
}

// The eagle.

bool WorldSpawner::EaglePass() {
    if (!Eagle) return false;
    WorldManager& w = *World;
    // Checked before the gate below, which would otherwise return first and leave a waiting eagle
    // in place when the run stops or a milestone begins.
    if ((!CharacterAlive() || MilestoneCurrent()) &&
        Eagle->GetAttackState() == AttackState::Entered)
        w.StartRoutine(Eagle->DoExit());
    if (w.Distance() < w.LevelConfig.Eagle.MinDistance || !WaveTutorialComplete() || !Playing() ||
        MilestoneCurrent())
        return false;

    const float now = Now();
    if (Eagle->GetAttackState() == AttackState::Exited) {
        const WaveData* last = LastWave();
        if (last && IsAny(last->WaveType, {WaveType::Mega, WaveType::Rolling}) &&
            now > w.NextEagle) {
            // Moves the due time on at entry; the attack below sets it once more.
            w.SetNextEagle();
            w.StartRoutine(Eagle->DoSpawn());
        }
    }
    if (Eagle->GetAttackState() == AttackState::Entered && !w.IcebergOnScreen() && Sea()) {
        const float attack = Eagle->EstimateTimeToAttack();
        for (const WaveData* wave : Sea()->GetWaves()) {
            if (wave->Spacing <= 0.0f ||
                !IsAny(wave->WaveType,
                       {WaveType::Tsunami, WaveType::Rolling, WaveType::Launcher, WaveType::Mega}))
                continue;
            const float width = wave->WaveDimension.x;
            // The stretch of wave to meet runs from a quarter to half a width past the peak. With
            // the peak at 50, a width of 20 and a closing speed of 20, it arrives between 55 / 20
            // = 2.75 and 60 / 20 = 3 seconds.
            const float lower = TimeToMeet(*wave, wave->WavePeakPosition.x + 0.25f * width);
            const float upper = TimeToMeet(*wave, wave->WavePeakPosition.x + 0.5f * width);
            // A fresh point in that stretch is drawn for each wave on each pass, so where on the
            // wave the swoop lands varies.
            if (std::fabs(attack - Random::Range(lower, upper)) < 0.1f) {
                // Turns the swoop time back into a place on the wave: with bounds of 2.75 and 3
                // seconds and a width of 20, a swoop of 2.875 seconds gives an offset of 7.5.
                const float offset =
                    MathfExtensions::LerpBetween(0.25f * width, 0.5f * width, attack, lower, upper);
                const Vector3 h = WaveManager::GetWaveOffsetAtPosition(
                    wave->WavePeakPosition + Vector3{offset, 0.0f, 0.0f}, *wave);
                w.SetNextEagle();
                // Raises the end a fifth above the water at that point: a wave height of 5 there
                // gives 6.
                w.StartRoutine(Eagle->DoAttack({0.0f, 1.2f * h.y, 0.0f}));
                break;
            }
        }
    }
    return true;
}

engine::Routine WorldSpawner::EagleSchedule() {
    for (;;) co_await (EaglePass() ? Active : Idle);
}

// The pentapus.

void WorldSpawner::PentapusPass() {
    WorldManager& w = *World;
    // Written as a negated comparison, so standing exactly at MinDistance is still too early.
    if (!(w.Distance() > w.LevelConfig.Pentapus.MinDistance) || !Playing() || w.IcebergOnScreen() ||
        MilestoneCurrent())
        return;
    const float size = OceanLength();
    // Looks at the far end of the sea, where a wave tall enough to carry a pentapus is picked.
    const WaveData* wave = FirstWaveAt(size);
    if (!wave || wave->WaveDimension.y < w.LevelConfig.MinPentapusWaveHeight ||
        !(Now() > w.NextPentapus))
        return;
    const WaveManager* sea = Sea();
    const Vector3 origin = sea->Ocean ? sea->Ocean->SurfaceOrigin() : Vector3{};
    // Adds up the surface origin, the level's offset, the wave's height and its peak position,
    // which puts the pentapus at the crest.
    const Vector3 p = origin + w.LevelConfig.PentapusWaveOffset +
                      Vector3{0.0f, wave->WaveDimension.y, 0.0f} + wave->WavePeakPosition;
    // Refuses a crest in the near half of the sea. Both tests precede the timer, so a refusal
    // costs no interval.
    if (p.x < 0.5f * size || !w.HasPool(w.PentapusKey)) return;

    w.SetNextPentapus();
    KeyedPoolable* pentapus = w.TakePooled(w.PentapusKey);
    if (!pentapus) return;
    pentapus->transform().SetLocalPosition(p);
    // A prototype without this component is still placed, but is not told its wave.
    if (auto* follower = pentapus->gameObject().GetComponent<ISpawnedPentapus>())
        follower->FollowWave(wave, w.LevelConfig.PentapusWaveOffset.y);
    w.TrackObject(pentapus);
    Warn(w, *pentapus, PentapusCounter, w.PentapusWarnings, WarningOffset);
}

engine::Routine WorldSpawner::PentapusSchedule() {
    for (;;) {
        // The pass has no result to choose a wait by, so this schedule keeps the active pace even
        // when nothing can spawn.
        PentapusPass();
        co_await Active;
    }
}

// The stingray.

void WorldSpawner::MantarayPass() {
    WorldManager& w = *World;
    // The pool is checked before the timer is touched, so a missing kind stays due and comes once
    // its pool exists.
    if (!(w.Distance() > w.LevelConfig.Mantaray.MinDistance) || !Playing() || MilestoneCurrent() ||
        !(Now() > w.NextMantaray) || !w.HasPool(w.MantarayKey))
        return;
    w.SetNextMantaray();
    KeyedPoolable* ray = w.TakePooled(w.MantarayKey);
    if (!ray) return;
    // Placed without regard to waves, at a point drawn freely inside the box.
    ray->transform().SetLocalPosition(
        InBox(w.MantaraySpawnPositionMin, w.MantaraySpawnPositionMax));
    w.TrackObject(ray);
    Warn(w, *ray, MantarayCounter, w.StingrayWarnings, WarningOffset);
}

engine::Routine WorldSpawner::MantaraySchedule() {
    for (;;) {
        MantarayPass();
        co_await Active;
    }
}

// Icebergs.

bool WorldSpawner::IcebergPass() {
    WorldManager& w = *World;
    const LevelConfig& level = w.LevelConfig;
    const float minDistance = level.Iceberg.MinDistance;
    if (w.Distance() < minDistance || !WaveTutorialComplete() || !Playing() || MilestoneCurrent())
        return false;
    const float size = OceanLength();
    const WaveData* wave = FirstWaveAt(0.5f * size);
    // Waves outside the level's height range carry no iceberg; the schedule keeps its short wait
    // and looks at the next one.
    if (!wave || wave->Spacing <= 0.0f || wave->WaveDimension.y < level.IcebergMinWaveHeight ||
        wave->WaveDimension.y > level.IcebergMaxWaveHeight || !(Now() > w.NextIceberg))
        return true;
    const float width = wave->WaveDimension.x;
    // The aimed point lies a drawn share of the width past the peak: with a width of 40 and a draw
    // of 0.5, 20 past it. Difficulty scales the upper end of the draw and leaves the lower end
    // alone.
    const float x0 = FlowOffset().x + wave->WavePeakPosition.x +
                     width * Random::Range(level.IcebergMinOffsetFactor,
                                           w.GetDifficultyFactor(
                                               level.IcebergOffsetDifficultyFactor, minDistance) *
                                               level.IcebergMaxOffsetFactor);
    if (x0 > size) return true;
    // The place that meets the wave point lies in view unless the raft sails faster than the waves
    // travel; a slower raft's iceberg comes in from the far half of the sea instead, so it never
    // appears out of nothing in front of the player.
    const float timedX = SpawnX(*wave, x0);
    // Tested before the max below, which would let an infinite place through.
    if (!std::isfinite(timedX) || !w.HasPool(w.IcebergKey)) return true;
    // On a sea 200 long, a timed place of 70 becomes 100, and one of 130 is kept. A moved iceberg
    // no longer meets the chosen wave point.
    const float spawnX = std::max(timedX, 0.5f * size);

    w.SetNextIceberg();
    KeyedPoolable* iceberg = w.TakePooled(w.IcebergKey);
    if (!iceberg) return true;
    // The cap applies before the difficulty factor. With a cap of 8, a wave of 5 and a draw of 2,
    // the 10 is cut to 8, and a factor of 0.5 then makes it 4.
    const float h = std::min(level.IcebergMaxHeight,
                             wave->WaveDimension.y * Random::Range(level.IcebergMinHeightFactor,
                                                                   level.IcebergMaxHeightFactor)) *
                    w.GetDifficultyFactor(level.IcebergHeightFactor, minDistance);
    const float stretch = Random::Range(level.IcebergMinWidthFactor, level.IcebergMaxWidthFactor);
    engine::Transform& t = iceberg->transform();
    // Half the height less the allowed depth, held at 0 or above: with a depth of 3, a height of
    // 10 sits at 2 and a height of 4 at 0.
    t.SetLocalPosition({spawnX, std::max(0.5f * h - w.IcebergMaxDepth, 0.0f), w.IcebergLaneZ});
    // One stretch serves x and z, so the widths change together and the height stays as computed.
    t.SetLocalScale({h * stretch, h, h * stretch});
    t.SetLocalRotation(engine::Quaternion::Euler(0.0f, Random::Range(0.0f, 360.0f), 0.0f));
    w.TrackObject(iceberg);
    // The marker's offset is the iceberg's own height, so it rises with taller ones.
    Warn(w, *iceberg, IcebergCounter, w.IcebergWarnings, h);
    return true;
}

engine::Routine WorldSpawner::IcebergSchedule() {
    for (;;) co_await (IcebergPass() ? Active : Idle);
}

// Fish come in every state of the run.

engine::Routine WorldSpawner::FishSchedule() {
    WorldManager& w = *World;
    for (;;) {
        while (Now() < w.NextFish || !w.HasPool(w.FishKey)) co_await Active;
        // Held as a float and compared with i, so a draw of 3.2 places four fish.
        const float count = Random::Range(w.LevelConfig.MinFish, w.LevelConfig.MaxFish);
        float spacing = 0.0f;
        for (int i = 0; static_cast<float>(i) < count; ++i) {
            KeyedPoolable* fish = w.TakePooled(w.FishKey);
            // Ends the shoal early, but the next one is still scheduled below.
            if (!fish) break;
            fish->transform().SetLocalPosition(
                InBox(w.FishSpawnPositionMin, w.FishSpawnPositionMax) +
                Vector3{spacing, 0.0f, 0.0f});
            // Shifts the next fish further along x on top of its random place, which stretches the
            // shoal out.
            spacing += w.FishSpacing;
            w.TrackObject(fish);
            // Waiting between fish spreads the takes and placements over time instead of doing
            // them in one frame.
            co_await Active;
        }
        // Set after the last fish, so the interval runs from the end of a shoal.
        w.SetNextFish();
        co_await Active;
    }
}

// Birds come only while playing.

engine::Routine WorldSpawner::BirdSchedule() {
    WorldManager& w = *World;
    for (;;) {
        // Checked once per flock: a flock under way is finished even if play stops between two
        // birds.
        if (Playing() && Now() >= w.NextBird && w.HasPool(w.BirdKey)) {
            const float count = Random::Range(w.LevelConfig.MinBirds, w.LevelConfig.MaxBirds);
            for (int i = 0; static_cast<float>(i) < count; ++i) {
                // The first bird gets no shift, the second 5 to 10 and the third 10 to 20, so the
                // flock trails out along x.
                const float dx = Random::Range(5.0f, 10.0f) * static_cast<float>(i);
                const float dz = Random::Range(-10.0f, 10.0f);
                // Water height at the spawn point, added to the height of BirdSpawnPosition; 0
                // without a sea.
                const float y =
                    Sea() ? Sea()->GetWaveOffsetAtAbsolutePosition(w.BirdSpawnPosition).y : 0.0f;
                KeyedPoolable* bird = w.TakePooled(w.BirdKey);
                if (!bird) break;
                bird->transform().SetLocalPosition(w.BirdSpawnPosition + Vector3{dx, y, dz});
                // Both heights are drawn before the component is looked up, so a bird without one
                // uses up the same random numbers.
                const float clearance = Random::Range(w.MinBirdClearance, w.MaxBirdClearance);
                const float minHeight = Random::Range(w.MinBirdHeight, w.MaxBirdHeight);
                if (auto* flight = bird->gameObject().GetComponent<ISpawnedBird>()) {
                    flight->SetWaveClearance(clearance);
                    flight->SetMinHeight(minHeight);
                }
                w.TrackObject(bird);
                co_await Active;
            }
            // Inside the condition, so the due time stays as it was while nothing may come.
            w.SetNextBird();
        }
        co_await Active;
    }
}

// Mountains.

float WorldSpawner::PlaceMountain(const std::string& key, const Vector3& position,
                                  const float* velocityFactor) {
    // Returns the mountain's width, or -1 when the pool gives none; callers tell the two apart by
    // the sign. A null velocityFactor leaves the mover's own factor in place.
    KeyedPoolable* mountain = World->TakePooled(key);
    if (!mountain) return -1.0f;
    if (velocityFactor)
        if (auto* mover = mountain->gameObject().GetComponent<Moveable>())
            mover->WorldVelocityFactor = *velocityFactor;
    engine::Transform& t = mountain->transform();
    // Without a renderer the bounds shrink to a point, and the width comes back as 0.
    const auto* renderer = mountain->gameObject().GetComponentInChildren<engine::MeshRenderer>();
    const engine::Bounds bounds =
        renderer ? renderer->GetBounds() : engine::Bounds(t.Position(), Vector3{});
    const Vector3 size = bounds.Size();
    // Makes up for a mesh that is not centred on its pivot. For position x 100, a width of 40 and
    // bounds centred 5 right of the pivot, the pivot goes to 100 + 20 - 5 = 115, which puts the
    // left end at 100. The y part is dropped to keep the row's height.
    Vector3 shift = t.LocalPosition() - bounds.center;
    shift.y = 0.0f;
    // The mountain's left end at the position, its near side on the row.
    t.SetLocalPosition(position + Vector3{size.x * 0.5f, 0.0f, size.z * 0.5f} + shift);
    return size.x;
}

// Key and position are taken by value, because the routine outlives the call and references could
// dangle after its first wait.
engine::Routine WorldSpawner::MountainSchedule(std::string key, float velocityFactor,
                                               Vector3 spawnPosition) {
    WorldManager& w = *World;
    float covered = 0.0f;
    float next = 0.0f;
    float last = Now();
    for (;;) {
        const float now = Now();
        // Sums how far this row has moved, from the time really elapsed: at speed 20 with factor
        // 0.1, half a second adds 1. Spacing by distance keeps the gaps alike at different speeds.
        covered += w.CharacterVelocity() * velocityFactor * (now - last);
        // A next of 0 marks the start, so the first pass tries to place a mountain at once.
        if (next == 0.0f || next <= covered) {
            const ISpawnMilestones* milestones = MilestoneSource();
            const MilestoneAsset* milestone = milestones->CurrentOrPassingMilestone();
            const engine::Transform* landmark = milestones->MilestoneObject();
            const float hide = milestone ? milestone->HideMountainDistance : 0.0f;
            if (hide > 0.0f && landmark &&
                std::fabs(landmark->Position().x - spawnPosition.x) < hide * 0.5f) {
                // No mountain beside a milestone's landmark: the row resumes past it.
                covered = 0.0f;
                // With the landmark 30 past the spawn point and a hiding distance of 100, the row
                // waits for 30 + 50 = 80 of its own movement. The test above keeps this value
                // positive.
                next = (landmark->Position().x - spawnPosition.x) + hide * 0.5f;
            } else if (const float width = PlaceMountain(key, spawnPosition, &velocityFactor);
                       width >= 0.0f) {
                // Reset only after a mountain was placed; a failed take leaves both values, and
                // the next pass tries again.
                covered = 0.0f;
                // Less than a full width on, so neighbours overlap unless the minimum spacing is
                // larger: a width of 50 and a draw of 0.4 give 20, which a minimum of 30 raises to
                // 30.
                next = std::max(w.MountainMinSpacing, width * Random::Range(0.1f, 0.7f));
            }
        }
        // Updated on every pass, or the same stretch of time would be counted twice.
        last = now;
        co_await Active;
    }
}

void WorldSpawner::PlaceStartingMountains(const std::string& key, Vector3 spawnPosition) {
    // Starts MountainStartRange before the spawn point and fills toward larger x.
    Vector3 p = spawnPosition - Vector3{World->MountainStartRange, 0.0f, 0.0f};
    // Both rows fill up to the front row's spawn x.
    while (p.x < World->MountainSpawnPosition.x) {
        const float width = PlaceMountain(key, p, nullptr);
        // Without this return p would not move on and the loop would not end.
        if (width < 0.0f) return;
        // MountainMinSpacing must be above 0, since a mountain of zero width would otherwise leave
        // p where it is.
        p.x += std::max(World->MountainMinSpacing, width * Random::Range(0.1f, 0.7f));
    }
}

// Decorative world items.

bool WorldSpawner::ThemeAllows(const WorldItemConfig& config) const {
    if (config.Themes.empty()) return true;
    // An item tied to themes stays away while no theme source is set.
    if (!Theme) return false;
    const std::string_view current = Theme->CurrentThemeName();
    return std::find(config.Themes.begin(), config.Themes.end(), current) != config.Themes.end();
}

void WorldSpawner::SpawnWorldItems(const WorldItemConfig& config, float& nextDue) {
    WorldManager& w = *World;
    const int count = Random::Range(config.MinCount, config.MaxCount);
    Vector3 offset{};
    for (int i = 0; i < count; ++i) {
        // One draw serves all three axes, so the place lies on the line between the two corners,
        // unlike InBox, which fills the whole box.
        const Vector3 position =
            Vector3::Lerp(config.MinPosition, config.MaxPosition, Random::Value());
        const float scale =
            MathfExtensions::Lerp(config.MinScale, config.MaxScale, Random::Value());
        // Again a single draw, so the three sizes move together between their limits before the
        // common scale.
        const Vector3 size =
            Vector3::Lerp(config.MinVariance, config.MaxVariance, Random::Value()) * scale;
        const float yaw = Random::Range(config.MinRotation, config.MaxRotation);
        KeyedPoolable* item = w.TakePooled(config.PoolableKey);
        // Leaves the loop but not the method: the next due value is still set from what was
        // placed.
        if (!item) break;
        engine::Transform& t = item->transform();
        t.SetLocalPosition(position + offset);
        t.SetLocalScale(size);
        t.SetLocalRotation(engine::Quaternion::Euler(0.0f, yaw, 0.0f));
        w.TrackObject(item);
        // Adds up the gaps, so each item stands a drawn step beyond the one before.
        offset += Vector3::Lerp(config.MinSpacing, config.MaxSpacing, Random::Value());
    }
    const bool space = config.IntervalType == Enums::IntervalType::Space;
    // For Space the due value is a distance and includes the group's length: at 500 metres, with
    // an offset of 60 and a draw of 100, the next comes at 660. Otherwise it is a time: at second
    // 40 a draw of 10 gives 50.
    nextDue = Random::Range(config.MinInterval, config.MaxInterval) +
              (space ? w.Distance() + offset.x : Now());
}

void WorldSpawner::WorldItemPass() {
    WorldManager& w = *World;
    for (const WorldItemConfig& config : w.WorldSpawnConfigs) {
        // A restricted item waits for its theme with its timer untouched.
        if (!ThemeAllows(config)) continue;
        // Timers are kept by pool key, so two configs with the same key share one.
        auto entry = w.NextWorldItemInterval.find(config.PoolableKey);
        if (entry == w.NextWorldItemInterval.end())
            entry = w.NextWorldItemInterval.emplace(config.PoolableKey, 0.0f).first;
        // Must pick the unit by the same rule as SpawnWorldItems, or metres would be compared with
        // seconds.
        const float due = config.IntervalType == Enums::IntervalType::Space ? w.Distance() : Now();
        if (entry->second > due || !w.HasPool(config.PoolableKey)) continue;
        // Passes the timer by reference; the new due value is written straight into the map.
        SpawnWorldItems(config, entry->second);
    }
}

engine::Routine WorldSpawner::WorldItemSchedule() {
    // Every item's timer is made up front: one waiting for its theme must not make its own later.
    for (const WorldItemConfig& config : World->WorldSpawnConfigs)
        World->NextWorldItemInterval.try_emplace(config.PoolableKey, 0.0f);
    // A timer of 0 counts as due, so unrestricted items whose pool exists may appear on the first
    // pass.
    for (;;) {
        WorldItemPass();
        co_await Active;
    }
}

}  // namespace game
