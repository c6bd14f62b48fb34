// A run controller with its spawner over a sea of hand-placed waves, doubles for the shark, the
// eagle, the tutorial, the themes and the milestones, and a prototype for every pool key.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "game/framework/ComponentManager.h"
#include "game/framework/KeyedPoolable.h"
#include "game/framework/LocalDataHelper.h"
#include "game/framework/PoolableKeyFactory.h"
#include "game/ocean/OceanSurface.h"
#include "game/ocean/WaveManager.h"
#include "game/player/Moveable.h"
#include "game/spawning/ISpawnMilestones.h"
#include "game/spawning/ISpawnTheme.h"
#include "game/spawning/ISpawnTutorial.h"
#include "game/spawning/ISpawnedBird.h"
#include "game/spawning/ISpawnedEagle.h"
#include "game/spawning/ISpawnedPentapus.h"
#include "game/spawning/ISpawnedShark.h"
#include "game/spawning/WorldSpawner.h"
#include "game/world/IRunCharacter.h"
#include "game/world/MilestoneAsset.h"
#include "game/world/WorldManager.h"
#include "tests/game/GameContextFixture.h"

namespace spawntest {

using game::Enums::AttackState;
using game::Enums::CharacterState;
using game::Enums::GameState;
using game::Enums::WaveType;

// Stands at the origin at height 0 and is alive until a test changes its state, so wave distances
// can be read as distances from the raft.
struct RaftDouble : game::IRunCharacter {
    CharacterState state = CharacterState::Alive;
    void OnRespawn() override {}
    CharacterState RunCharacterState() const override { return state; }
    float RunCharacterHeight() const override { return 0.0f; }
    engine::Vector3 RunCharacterPosition() const override { return {}; }
};

struct SeaDouble : game::IOceanSurface {
    game::OceanMeshConfig config;
    engine::Vector3 position{};
    engine::Vector3 flow{};
    const game::OceanMeshConfig& SurfaceConfig() const override { return config; }
    // The origin is worked out on each call, so a test may change position or flow at any time.
    // The other two getters return references to members, which show later changes too.
    engine::Vector3 SurfaceOrigin() const override { return position + flow; }
    const engine::Vector3& FlowOffset() const override { return flow; }
};

// Each movement only counts and moves the state on, as far as its first step would.
struct SharkDouble : game::ISpawnedShark {
    // Exited is the state in which a pass may spawn the creature, so a fresh double is ready at
    // once.
    AttackState state = AttackState::Exited;
    float estimate = 1.0f;
    // Keeps -1 until an estimate is asked for, then holds the last z asked about.
    float askedLane = -1.0f;
    int spawns = 0, attacks = 0, submerges = 0;
    AttackState GetAttackState() const override { return state; }
    // The co_return makes this a coroutine that ends without waiting. The state stops at Entering,
    // so a test that needs the shark in place sets Entered itself.
    engine::Routine DoSpawn() override {
        ++spawns;
        state = AttackState::Entering;
        co_return;
    }
    engine::Routine DoAttack() override {
        ++attacks;
        state = AttackState::Attacking;
        co_return;
    }
    engine::Routine DoSubmerge() override {
        ++submerges;
        state = AttackState::Exiting;
        co_return;
    }
    float EstimateTimeToZPosition(float z) const override {
        // The interface makes this query const, yet the double has to record its argument. The
        // cast is valid only while the object itself is not declared const, so tests must create
        // it as a plain variable.
        const_cast<SharkDouble*>(this)->askedLane = z;
        return estimate;
    }
};

struct EagleDouble : game::ISpawnedEagle {
    AttackState state = AttackState::Exited;
    // Returned unchanged for each query, so a test chooses how far ahead of its attack the eagle
    // seems to be.
    float estimate = 1.0f;
    engine::Vector3 heightOffset{};
    int spawns = 0, attacks = 0, exits = 0;
    AttackState GetAttackState() const override { return state; }
    engine::Routine DoSpawn() override {
        ++spawns;
        state = AttackState::Entering;
        co_return;
    }
    // The offset is taken by value, so the coroutine frame holds its own copy and does not depend
    // on the caller's variable.
    engine::Routine DoAttack(engine::Vector3 h) override {
        ++attacks;
        heightOffset = h;
        state = AttackState::Attacking;
        co_return;
    }
    engine::Routine DoExit() override {
        ++exits;
        state = AttackState::Exiting;
        co_return;
    }
    float EstimateTimeToAttack() const override { return estimate; }
};

// SetUp does not attach this double; a test that wants a tutorial has to hand it to the spawner
// itself.
struct TutorialDouble : game::ISpawnTutorial {
    bool tapWaveDone = false;
    float bombInterval = 2.0f;
    bool TapWaveDone() const override { return tapWaveDone; }
    float BombInterval() const override { return bombInterval; }
};

struct ThemeDouble : game::ISpawnTheme {
    // The getter returns a view into this string, so assigning a new name can invalidate a view
    // taken earlier. Ask again after each change.
    std::string name = "Calm";
    std::string_view CurrentThemeName() const override { return name; }
};

struct MilestonesDouble : game::ISpawnMilestones {
    // All three pointers start null, which stands for a run with no milestone near. The double
    // owns none of them, so what a test points them at must outlive the calls that read it.
    const game::MilestoneAsset* current = nullptr;
    const game::MilestoneAsset* passing = nullptr;
    const engine::Transform* landmark = nullptr;
    const game::MilestoneAsset* CurrentMilestone() const override { return current; }
    const game::MilestoneAsset* CurrentOrPassingMilestone() const override {
        // A current milestone wins over a passing one. With only passing set, CurrentMilestone
        // still returns null, which lets a test tell the two queries apart.
        return current ? current : passing;
    }
    const engine::Transform* MilestoneObject() const override { return landmark; }
};

// The parts of pooled creatures the schedules talk to.
struct PentapusDouble : engine::Component, game::ISpawnedPentapus {
    // Holds the wave of the latest call without owning it; null means that no wave was assigned.
    const game::WaveData* wave = nullptr;
    float offset = 0.0f;
    void FollowWave(const game::WaveData* w, float o) override {
        wave = w;
        offset = o;
    }
};
struct BirdDouble : engine::Component, game::ISpawnedBird {
    // Negative starting values lie outside the ranges the tests allow, so a setter that was never
    // called shows up.
    float clearance = -1.0f, minHeight = -1.0f;
    void SetWaveClearance(float c) override { clearance = c; }
    void SetMinHeight(float h) override { minHeight = h; }
};

// Keys of this suite's own, so that its prototypes meet no other suite's.
inline const char* const kBomb = "Spawn.Bomb";
inline const char* const kIceberg = "Spawn.Iceberg";
inline const char* const kPentapus = "Spawn.Pentapus";
inline const char* const kMantaray = "Spawn.Mantaray";
inline const char* const kFish = "Spawn.Fish";
inline const char* const kBird = "Spawn.Bird";
inline const char* const kWarning = "Spawn.Warning";
inline const char* const kMountain = "Spawn.Mountain";
inline const char* const kBackMountain = "Spawn.BackMountain";
inline const char* const kItemA = "Spawn.ItemA";
inline const char* const kItemB = "Spawn.ItemB";
// Mountains are boxes this wide, tall and deep, their mesh centred above the origin.
inline constexpr engine::Vector3 kMountainSize{10.0f, 5.0f, 4.0f};

// Each registration stores a function that builds an object for its key. The builder gives the
// object that same key, and Tracked depends on this when it compares key ids.
inline void RegisterPrototypes() {
    using engine::GameObject;
    // The builder captures the key as a bare pointer and may run long after this function returns.
    // That holds only because the keys are string literals, which last for the whole program.
    auto plain = [](const char* key) {
        engine::Templates::Register(
            game::ComponentManager::PrototypeFolder, key,
            [key](GameObject& o) { o.AddComponent<game::KeyedPoolable>().SetUniqueKey(key); });
    };
    for (const char* key : {kBomb, kIceberg, kMantaray, kFish, kWarning, kItemA, kItemB})
        plain(key);
    // Pentapus and bird objects also carry a double, so that the schedule finds the interface it
    // talks to and a test can read back what was passed.
    engine::Templates::Register(game::ComponentManager::PrototypeFolder, kPentapus,
                                [](GameObject& o) {
                                    o.AddComponent<game::KeyedPoolable>().SetUniqueKey(kPentapus);
                                    o.AddComponent<PentapusDouble>();
                                });
    engine::Templates::Register(game::ComponentManager::PrototypeFolder, kBird, [](GameObject& o) {
        o.AddComponent<game::KeyedPoolable>().SetUniqueKey(kBird);
        o.AddComponent<BirdDouble>();
    });
    auto mesh = std::make_shared<engine::Mesh>("Box");
    // The centre at half the height puts the base at y = 0 and the top at 5. The box reaches from
    // -5 to 5 in x and from -2 to 2 in z.
    mesh->SetBounds(engine::Bounds({0.0f, kMountainSize.y * 0.5f, 0.0f}, kMountainSize));
    for (const char* key : {kMountain, kBackMountain})
        engine::Templates::Register(
            game::ComponentManager::PrototypeFolder, key, [key, mesh](GameObject& o) {
                // The builder holds a shared pointer to the one mesh, which keeps it alive after
                // this function returns. Both mountain keys therefore have the same width.
                o.AddComponent<game::KeyedPoolable>().SetUniqueKey(key);
                o.AddComponent<game::Moveable>();
                // The renderer sits on a child, not on the pooled object, so its bounds must be
                // looked up through the children.
                o.CreateChild("Model").AddComponent<engine::MeshRenderer>(mesh);
            });
}

// Builds the waves, the world and the spawner in the scene and joins them to doubles held by the
// fixture. Tests then change the world's fields, which start from known values for each test.
class SpawnerFixture : public game::testing::GameContextFixture {
protected:
    void SetUp() override {
        // The prototypes are registered before anything else is set up, so that no key is asked
        // for before its builder exists.
        RegisterPrototypes();
        GameContextFixture::SetUp();
        sea.config.Size = {100.0f, 1.0f, 40.0f};
        // The manager gets the address of a fixture member, which stays valid until after TearDown
        // has finished.
        waves = &scene.CreateObject("Waves").AddComponentWith<game::WaveManager>(
            [&](game::WaveManager& m) { m.Ocean = &sea; });
        // The world and the spawner are components of one object, with the world added first.
        engine::GameObject& run = scene.CreateObject("World");
        world = &run.AddComponentWith<game::WorldManager>([&](game::WorldManager& w) {
            w.Config = {0.0f, 40.0f, 1.0f};
            w.LevelConfig.MaxDifficultyDistance = 10000.0f;
            w.LevelConfig.Bomb = {3.0f, 4.0f, 1.0f, 1.0f, 100.0f};
            w.LevelConfig.Shark = {10.0f, 20.0f, 1.0f, 2.0f, 200.0f};
            w.LevelConfig.Eagle = {10.0f, 20.0f, 1.0f, 0.0f, 300.0f};
            w.LevelConfig.Pentapus = {10.0f, 20.0f, 1.0f, 2.0f, 400.0f};
            w.LevelConfig.Mantaray = {10.0f, 20.0f, 1.0f, 2.0f, 500.0f};
            w.LevelConfig.Iceberg = {10.0f, 20.0f, 1.0f, 1.0f, 600.0f};
            w.LevelConfig.Fish = {5.0f, 6.0f, 1.0f, 0.0f, 0.0f};
            w.LevelConfig.Bird = {5.0f, 6.0f, 1.0f, 0.0f, 0.0f};
            // Equal ends fix the draw, so a school or a flock has exactly two members unless a
            // test sets other values.
            w.LevelConfig.MinFish = w.LevelConfig.MaxFish = 2.0f;
            w.LevelConfig.MinBirds = w.LevelConfig.MaxBirds = 2.0f;
            w.LevelConfig.MinPentapusWaveHeight = 2.0f;
            w.LevelConfig.PentapusWaveOffset = {0.0f, -1.0f, 0.0f};
            w.LevelConfig.IcebergMinWaveHeight = 1.0f;
            w.LevelConfig.IcebergMaxWaveHeight = 3.0f;
            // Equal ends again take the chance out of the iceberg's height and width factors,
            // leaving both at 1.
            w.LevelConfig.IcebergMinHeightFactor = w.LevelConfig.IcebergMaxHeightFactor = 1.0f;
            w.LevelConfig.IcebergMinWidthFactor = w.LevelConfig.IcebergMaxWidthFactor = 1.0f;
            w.LevelConfig.IcebergMaxHeight = 10.0f;
            w.LevelConfig.IcebergMinOffsetFactor = 0.3f;
            w.LevelConfig.IcebergMaxOffsetFactor = 0.7f;
            w.BombKey = kBomb;
            w.IcebergKey = kIceberg;
            w.PentapusKey = kPentapus;
            w.MantarayKey = kMantaray;
            w.FishKey = kFish;
            w.BirdKey = kBird;
            w.WarningKey = kWarning;
            w.MountainKey = kMountain;
            w.BackMountainKey = kBackMountain;
            w.IcebergMinX = -20.0f;
            w.IcebergMaxX = 60.0f;
            w.Character = &raft;
        });
        // Only the milestones are connected here. The shark, eagle and theme are left for the
        // tests, some of which check how the spawner behaves without them.
        spawner = &run.AddComponentWith<game::WorldSpawner>(
            [&](game::WorldSpawner& s) { s.Milestones = &milestones; });
        world->GameState = GameState::Playing;
        // AddWave's figures rest on this speed: the world's 10 plus the wave's own 2 gives the
        // closing speed of 12. A test that changes it changes where objects meet their waves.
        world->SetVelocity(10.0f);
        // This flag goes into the local data store and not into the world, so replacing or
        // resetting world fields does not undo it.
        game::LocalDataHelper::SetWaveTutorialComplete(true);
    }

    // Due times are kept as floats, so the clock is narrowed to the same type before a test
    // compares or adds to them.
    float Now() const { return static_cast<float>(engine::Time::GameTime()); }
    // A wave in wave coordinates, closing on the raft at 12 units per second with the world at
    // 10 (spawnX = 10 / 12 of the wave point's x).
    game::WaveData* AddWave(float peakX, float width, float height,
                            WaveType type = WaveType::Rolling, float spacing = 5.0f) {
        // For a peak at 40 the wave needs 40 / 12 = 3.33 seconds to reach the raft, in which the
        // world moves 33.3 units. An object that is to meet the wave there must start at x = 33.3.
        game::WaveData w;
        w.WaveDimension = {width, height, 20.0f};
        w.WavePeakPosition = {peakX, 0.0f, 0.0f};
        w.WaveVelocity = -2.0f;
        w.Spacing = spacing;
        w.WaveType = type;
        // The local wave ends with this call, so tests go on with the pointer that the manager
        // returns.
        return waves->AddWave(w);
    }
    // Keys are compared by their integer id. An object that was deactivated but left in the list
    // still counts, which is why the tests clear the list between rounds. Untracked objects do not
    // show here.
    int Tracked(const char* key) const {
        const int id = game::PoolableKeyFactory::Get(key);
        int n = 0;
        for (game::Poolable* p : world->TrackedObjects) n += p->PoolableKey() == id;
        return n;
    }
    // Live warning markers, each with the object it marks.
    std::vector<const engine::Transform*> WarnedObjects() const {
        // There is one entry per active marker, so an object with two markers appears twice. The
        // marked object is found as the marker's parent.
        std::vector<const engine::Transform*> marked;
        const auto* pool =
            game::ComponentManager::Instance->Pool(game::PoolableKeyFactory::Get(kWarning));
        // If the warning key has no pool, the list stays empty.
        if (pool)
            for (const game::Poolable* p : *pool)
                if (!p->Pooled()) marked.push_back(p->transform().Parent());
        return marked;
    }

    // The doubles are held by value, so they outlive the scene objects that point to them, and
    // each test gets fresh ones.
    SeaDouble sea;
    RaftDouble raft;
    MilestonesDouble milestones;
    // These three are null until SetUp fills them. They refer to components in the scene and the
    // fixture does not delete them.
    game::WaveManager* waves = nullptr;
    game::WorldManager* world = nullptr;
    game::WorldSpawner* spawner = nullptr;
};

}  // namespace spawntest
