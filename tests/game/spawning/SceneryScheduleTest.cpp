/*
 * Checks when and where the world spawner puts its scenery and creatures: world items, mountain
 * rows, fish schools, bird flocks, and kinds whose pool key has no prototype. A test writes
 * configs and next-due values into the world by hand, then calls a pass directly or lets the frame
 * loop run the schedules. It counts the results in the world's tracked list or, for mountains,
 * among the active objects of the pool. Due values must be set before the pass that reads them,
 * since a spawn moves them on. A last test runs the passes repeatedly and expects no allocation
 * once the pools are warm.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/AllocCounter.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "tests/game/spawning/SpawnerFixture.h"

namespace {

using namespace spawntest;
using game::WorldItemConfig;
using game::Enums::IntervalType;

// Both interval ends are 30, so the random draw has one outcome and tests can state the next due
// value exactly. The 30 counts seconds for a Time item and distance for a Space item. Themes stays
// empty, which lets the item come under every theme.
WorldItemConfig Item(const char* key, IntervalType type, int minCount, int maxCount) {
    WorldItemConfig c;
    c.PoolableKey = key;
    c.IntervalType = type;
    c.MinCount = minCount;
    c.MaxCount = maxCount;
    c.MinInterval = c.MaxInterval = 30.0f;
    return c;
}

// Active objects of a pool key, tracked or not.
std::vector<game::Poolable*> Live(const char* key) {
    // The result keeps the pool's order, which the starting mountains test relies on when it
    // matches objects to left ends by index. A key with no pool gives an empty list.
    std::vector<game::Poolable*> live;
    if (const auto* pool =
            game::ComponentManager::Instance->Pool(game::PoolableKeyFactory::Get(key)))
        for (game::Poolable* p : *pool)
            if (!p->Pooled()) live.push_back(p);
    return live;
}

// Kept at namespace scope because the log sink is a free function with no object to count in. The
// test that installs the sink sets it to zero first.
int g_missing = 0;
void CountMissing(engine::LogLevel, const char* line) {
    // The comparison adds 1 or 0, so a line counts once at most and unrelated log lines leave the
    // count alone.
    g_missing += std::string(line).find("nothing to spawn") != std::string::npos;
}

class SceneryScheduleTest : public SpawnerFixture {
protected:
    // Seeding after the base set-up gives each test body the same random sequence, whatever the
    // set-up itself drew.
    void SetUp() override {
        SpawnerFixture::SetUp();
        engine::Random::Seed(5);
    }
    // The log's sink and level outlive a test, so both are put back here even when an assertion
    // ended the test early.
    void TearDown() override {
        engine::Log::SetSink(nullptr);
        engine::Log::SetLevel(level);
        SpawnerFixture::TearDown();
    }
    // Initialised when the fixture is constructed, before SetUp and the test body, so it holds the
    // level from before a test changed it.
    engine::LogLevel level = engine::Log::Level();
    // Objects are deactivated before the list is emptied; clearing alone would leave them active
    // with nothing tracking them. The loop walks the list itself, so deactivating must not alter
    // that list.
    void ClearTracked() {
        for (game::Poolable* p : world->TrackedObjects) p->Deactivate();
        world->TrackedObjects.clear();
    }
};

// The upper count is exclusive unless it equals the lower one: 1..3 gives groups of 1 or 2, while
// 2..2 gives 2.
TEST_F(SceneryScheduleTest, WorldItemGroupSizesFollowTheirCountRange) {
    struct Case {
        int minCount, maxCount;
        std::set<int> sizes;
    };
    for (const Case& c : {Case{1, 1, {1}}, Case{1, 3, {1, 2}}, Case{2, 2, {2}}}) {
        world->WorldSpawnConfigs = {Item(kItemA, IntervalType::Time, c.minCount, c.maxCount)};
        std::set<int> seen;
        // The sets must match exactly, so each allowed size has to turn up at least once as well
        // as no other. Forty draws leave ample room for both sizes of 1..3.
        for (int i = 0; i < 40; ++i) {
            ClearTracked();
            // A pass moves the due time 30 seconds on, so without this reset only the first of the
            // forty rounds would spawn.
            world->NextWorldItemInterval[kItemA] = 0.0f;
            spawner->WorldItemPass();
            seen.insert(Tracked(kItemA));
        }
        EXPECT_EQ(seen, c.sizes) << c.minCount << ".." << c.maxCount;
    }
}

// Every range here has equal ends, which makes positions, scale and rotation exact. The second
// item stands one spacing from the first: 70 + 6 = 76 in x and 10 + 1 = 11 in z. The scale of 2
// times the variance (1, 2, 1) gives (2, 4, 2).
TEST_F(SceneryScheduleTest, SpaceItemIsDueAgainItsIntervalPastTheEndOfItsGroup) {
    WorldItemConfig c = Item(kItemA, IntervalType::Space, 2, 2);
    c.MinSpacing = c.MaxSpacing = {6.0f, 0.0f, 1.0f};
    c.MinPosition = c.MaxPosition = {70.0f, 0.0f, 10.0f};
    c.MinScale = c.MaxScale = 2.0f;
    c.MinVariance = c.MaxVariance = {1.0f, 2.0f, 1.0f};
    c.MinRotation = c.MaxRotation = 90.0f;
    world->WorldSpawnConfigs = {c};
    // The item has no due entry yet, which counts as due. The spacing after the last item is
    // included in the group's length, so 2 * 6 = 12 and the next due distance is 100 + 12 + 30 =
    // 142.
    world->SetDistance(100.0f);
    spawner->WorldItemPass();
    ASSERT_EQ(Tracked(kItemA), 2);
    // The group spans 12 units along x and the interval draws 30: due 42 units further on.
    EXPECT_FLOAT_EQ(world->NextWorldItemInterval.at(kItemA), 142.0f);
    const engine::Transform& first = world->TrackedObjects[0]->transform();
    const engine::Transform& second = world->TrackedObjects[1]->transform();
    EXPECT_EQ(first.LocalPosition(), (engine::Vector3{70.0f, 0.0f, 10.0f}));
    EXPECT_EQ(second.LocalPosition(), (engine::Vector3{76.0f, 0.0f, 11.0f}));
    EXPECT_EQ(first.LocalScale(), (engine::Vector3{2.0f, 4.0f, 2.0f}));
    EXPECT_NEAR(first.LocalEulerAngles().y, 90.0f, 1e-3f);

    // One unit short spawns nothing, and exactly 142 spawns the next pair: the due distance itself
    // already counts as reached.
    world->SetDistance(141.0f);
    spawner->WorldItemPass();
    EXPECT_EQ(Tracked(kItemA), 2);
    world->SetDistance(142.0f);
    spawner->WorldItemPass();
    EXPECT_EQ(Tracked(kItemA), 4);
}

TEST_F(SceneryScheduleTest, TimeItemIsDueByGameTimeAndEveryItemAgainWhenARunStarts) {
    world->WorldSpawnConfigs = {Item(kItemA, IntervalType::Time, 1, 1)};
    const float now = Now();
    spawner->WorldItemPass();
    EXPECT_EQ(Tracked(kItemA), 1);
    EXPECT_FLOAT_EQ(world->NextWorldItemInterval.at(kItemA), now + 30.0f);
    // A large jump in distance must not make a Time item due, as only game time moves it.
    world->SetDistance(1.0e6f);
    spawner->WorldItemPass();
    EXPECT_EQ(Tracked(kItemA), 1);
    // Starting a run makes the item due again although its 30 seconds have not passed. The first
    // item stays tracked, so the count goes from 1 to 2.
    world->OnSpawned();
    spawner->WorldItemPass();
    EXPECT_EQ(Tracked(kItemA), 2);
}

TEST_F(SceneryScheduleTest, ThemeRestrictedItemsWaitForTheirTheme) {
    WorldItemConfig storm = Item(kItemA, IntervalType::Time, 1, 1);
    storm.Themes = {"Storm", "Night"};
    WorldItemConfig everywhere = Item(kItemB, IntervalType::Time, 1, 1);
    // The restricted item stands first, so the test also shows that skipping it does not stop the
    // pass from reaching the next one.
    world->WorldSpawnConfigs = {storm, everywhere};

    // Without themes only the items of every theme come; the restricted one's timer is untouched.
    spawner->WorldItemPass();
    EXPECT_EQ(Tracked(kItemA), 0);
    EXPECT_EQ(Tracked(kItemB), 1);
    EXPECT_EQ(world->NextWorldItemInterval.count(kItemA), 0u);

    // The double starts as "Calm", which is not in the item's list, so having a theme is not
    // enough: its name must match one of those listed.
    ThemeDouble theme;
    spawner->Theme = &theme;
    spawner->WorldItemPass();
    EXPECT_EQ(Tracked(kItemA), 0);
    theme.name = "Storm";
    spawner->WorldItemPass();
    EXPECT_EQ(Tracked(kItemA), 1);

    // Away from its theme past its time, it is due at once when the theme returns.
    theme.name = "Calm";
    loop.RunFor(0.5f);
    // Writing a due time just gone by replaces waiting out the 30 seconds. The pass under "Calm"
    // must leave that time as it is, or the item would not come at once under "Night", the second
    // name in its list.
    world->NextWorldItemInterval[kItemA] = Now() - 0.1f;
    spawner->WorldItemPass();
    EXPECT_EQ(Tracked(kItemA), 1);
    theme.name = "Night";
    spawner->WorldItemPass();
    EXPECT_EQ(Tracked(kItemA), 2);
}

TEST_F(SceneryScheduleTest, KindsNobodyProvidesAreSkippedWithOneLineEach) {
    engine::Log::SetSink(&CountMissing);
    // Lowering the level to Debug lets less severe lines through to the sink as well; TearDown
    // restores the saved level.
    engine::Log::SetLevel(engine::LogLevel::Debug);
    g_missing = 0;
    world->WorldSpawnConfigs = {Item("Spawn.Nobody", IntervalType::Time, 1, 1),
                                Item(kItemB, IntervalType::Time, 1, 1)};
    world->MantarayKey = "Spawn.NoRay";
    world->SetDistance(1000.0f);
    for (int i = 0; i < 3; ++i) {
        // Emptying the map makes both items due in each of the three rounds, and the mantaray is
        // made overdue likewise. The two missing keys are thus asked for three times each but may
        // log only once.
        world->NextWorldItemInterval.clear();
        world->NextMantaray = Now() - 1.0f;
        spawner->WorldItemPass();
        spawner->MantarayPass();
    }
    // Three rounds give three of the second item, so the missing kind before it does not end the
    // pass. The two lines are one for the item key and one for the mantaray key.
    EXPECT_EQ(Tracked(kItemB), 3);
    EXPECT_EQ(g_missing, 2);
    // No shark or eagle in the scene: their schedules idle.
    EXPECT_FALSE(spawner->SharkPass());
    EXPECT_FALSE(spawner->EaglePass());
    // No warning markers either: the hazard comes unmarked.
    world->WarningKey = "Spawn.NoWarning";
    // With warnings left to give, the bomb asks for a marker whose key has no prototype. The bomb
    // must still appear, and the count rises from 2 to 3.
    world->BombWarnings = 3;
    spawner->Shark = nullptr;
    AddWave(40.0f, 18.0f, 2.0f);
    world->NextBomb = Now() - 1.0f;
    spawner->BombPass();
    EXPECT_EQ(Tracked(kBomb), 1);
    EXPECT_EQ(g_missing, 3);
}

// A row starts its range to the left of its spawn position and steps by 20. The front row runs
// from 50 - 60 = -10 and the back row from 70 - 60 = 10. Both stop before 50, the front row's end,
// so the back row has two mountains and not three.
TEST_F(SceneryScheduleTest, StartingMountainsFillBothRowsUpToTheFrontRowsEnd) {
    world->MountainSpawnPosition = {50.0f, 0.0f, 30.0f};
    world->BackMountainSpawnPosition = {70.0f, -1.0f, 60.0f};
    world->MountainStartRange = 60.0f;
    world->MountainMinSpacing = 20.0f;  // above 0.7 of a mountain's width: every gap is 20
    spawner->PlaceStartingMountains();
    struct Row {
        const char* key;
        std::vector<float> leftEnds;
        float z;
    };
    for (const Row& row : {Row{kMountain, {-10.0f, 10.0f, 30.0f}, 30.0f},
                           Row{kBackMountain, {10.0f, 30.0f}, 60.0f}}) {
        std::vector<game::Poolable*> live = Live(row.key);
        ASSERT_EQ(live.size(), row.leftEnds.size()) << row.key;
        for (std::size_t i = 0; i < live.size(); ++i) {
            // The box is centred on its object in x and z, so the object's position is not its
            // edge. The bounds give the left end and the near face, which are what the row lines
            // up.
            const engine::Bounds b =
                live[i]->gameObject().GetComponentInChildren<engine::MeshRenderer>()->GetBounds();
            EXPECT_NEAR(b.Min().x, row.leftEnds[i], 1e-3f) << row.key << " " << i;
            EXPECT_NEAR(b.Min().z, row.z, 1e-3f) << row.key << " " << i;
            EXPECT_FLOAT_EQ(
                live[i]->gameObject().GetComponent<game::Moveable>()->WorldVelocityFactor, 1.0f);
        }
    }
}

TEST_F(SceneryScheduleTest, MountainRowPlacesANewMountainEachTimeItHasScrolledItsGap) {
    world->MountainSpawnPosition = {50.0f, 0.0f, 30.0f};
    world->BackMountainSpawnPosition = {500.0f, 0.0f, 60.0f};
    world->MountainStartRange = 0.0f;
    world->MountainMinSpacing = 20.0f;
    world->MountainWorldVelocityFactor = 0.5f;
    // The range of 0 rules out a starting row, so the single mountain counted below comes from the
    // schedule itself.
    loop.RunFrame(0.02f);  // the first frame starts the schedules: one mountain at once
    world->SetVelocity(10.0f);
    world->GameState = GameState::GameOver;  // the rows run in every state
    ASSERT_EQ(Live(kMountain).size(), 1u);
    EXPECT_FLOAT_EQ(
        Live(kMountain)[0]->gameObject().GetComponent<game::Moveable>()->WorldVelocityFactor, 0.5f);
    // 20 units at 5 per second.
    loop.RunFor(3.7f);
    // After 3.7 seconds the row has scrolled about 18.5 of its 20 units; the further 0.5 brings it
    // to about 21, past the gap.
    EXPECT_EQ(Live(kMountain).size(), 1u);
    loop.RunFor(0.5f);
    EXPECT_EQ(Live(kMountain).size(), 2u);
}

TEST_F(SceneryScheduleTest, NoMountainRisesBesideAMilestonesLandmark) {
    game::MilestoneAsset milestone;
    milestone.HideMountainDistance = 40.0f;
    engine::GameObject& landmark = scene.CreateObject("Landmark");
    landmark.transform().SetPosition({60.0f, 0.0f, 30.0f});
    // Only the passing milestone is set, so the row has to respect a landmark that is no longer
    // the current milestone.
    milestones.passing = &milestone;
    milestones.landmark = &landmark.transform();
    world->MountainSpawnPosition = {50.0f, 0.0f, 30.0f};
    world->BackMountainSpawnPosition = {500.0f, 0.0f, 60.0f};
    world->MountainStartRange = 0.0f;
    world->MountainMinSpacing = 20.0f;
    world->MountainWorldVelocityFactor = 1.0f;
    loop.RunFrame(0.02f);
    world->SetVelocity(10.0f);
    EXPECT_EQ(Live(kMountain).size(), 0u);
    // The row resumes once it has scrolled to half the hidden stretch past the landmark: 30 units.
    landmark.transform().SetPosition({200.0f, 0.0f, 30.0f});
    // The hidden stretch ends at 60 + 40 / 2 = 80, which is 30 units from the spawn point at 50.
    // At 10 per second, 2.8 seconds cover 28 units and the next 0.4 bring it to 32.
    loop.RunFor(2.8f);
    EXPECT_EQ(Live(kMountain).size(), 0u);
    loop.RunFor(0.4f);
    EXPECT_EQ(Live(kMountain).size(), 1u);
}

TEST_F(SceneryScheduleTest, FishSchoolsComeInEveryStateOneFishATenthApart) {
    struct Case {
        float draw;
        int fish;
    };
    world->Spawner = nullptr;  // only the schedule under test runs
    // A fractional draw is rounded up to whole fish: 2.3 gives 3, while 2.0 stays 2.
    for (Case c : {Case{2.3f, 3}, Case{2.0f, 2}}) {
        world->LevelConfig.MinFish = world->LevelConfig.MaxFish = c.draw;
        world->FishSpacing = 4.0f;
        world->FishSpawnPositionMin = world->FishSpawnPositionMax = {60.0f, -1.0f, 0.0f};
        ClearTracked();
        world->NextFish = Now();
        world->GameState = GameState::Loading;
        // The schedule runs up to its first wait as it is started, so the first fish is there
        // before any frame has passed.
        engine::RoutineHandle h = world->StartRoutine(spawner->FishSchedule());
        EXPECT_EQ(Tracked(kFish), 1) << c.draw;
        // The third fish is due after 0.2 seconds, so 0.55 is enough to show the whole school and
        // that no extra fish follows.
        loop.RunFor(0.55f);
        ASSERT_EQ(Tracked(kFish), c.fish) << c.draw;
        for (int i = 0; i < c.fish; ++i)
            EXPECT_FLOAT_EQ(
                world->TrackedObjects[static_cast<std::size_t>(i)]->transform().LocalPosition().x,
                60.0f + 4.0f * static_cast<float>(i));
        // The next school waits for the fish interval.
        EXPECT_GE(world->NextFish, Now() + 4.0f);
        // A schedule left running would work alongside the next case's and add fish to its count.
        world->StopRoutine(h);
    }
}

TEST_F(SceneryScheduleTest, BirdFlocksComeOnlyWhilePlayingEachWithItsOwnFlight) {
    world->Spawner = nullptr;  // only the schedule under test runs
    world->BirdSpawnPosition = {60.0f, 0.0f, 0.0f};
    world->MinBirdClearance = 1.0f;
    world->MaxBirdClearance = 2.0f;
    world->MinBirdHeight = 3.0f;
    world->MaxBirdHeight = 4.0f;
    world->NextBird = Now() - 1.0f;
    world->GameState = GameState::Spawning;
    engine::RoutineHandle h = world->StartRoutine(spawner->BirdSchedule());
    // The flock is already a second overdue, so only the Spawning state can be holding it back.
    loop.RunFor(0.5f);
    EXPECT_EQ(Tracked(kBird), 0);
    world->GameState = GameState::Playing;
    loop.RunFor(0.5f);
    ASSERT_EQ(Tracked(kBird), 2);
    for (int i = 0; i < 2; ++i) {
        game::Poolable* bird = world->TrackedObjects[static_cast<std::size_t>(i)];
        const auto* flight = bird->gameObject().GetComponent<BirdDouble>();
        // The double starts both values at -1, outside the ranges checked here, so a bird that was
        // never given its flight fails.
        EXPECT_GE(flight->clearance, 1.0f);
        EXPECT_LE(flight->clearance, 2.0f);
        EXPECT_GE(flight->minHeight, 3.0f);
        EXPECT_LE(flight->minHeight, 4.0f);
        const engine::Vector3 p = bird->transform().LocalPosition();
        // Each bird lies 5 to 10 units further on per place in the flock: the first exactly at 60,
        // the second between 65 and 70.
        EXPECT_GE(p.x, 60.0f + 5.0f * static_cast<float>(i));
        EXPECT_LE(p.x, 60.0f + 10.0f * static_cast<float>(i));
        EXPECT_LE(std::fabs(p.z), 10.0f);
    }
    EXPECT_GE(world->NextBird, Now() + 4.0f);
    world->StopRoutine(h);
}

TEST_F(SceneryScheduleTest, PassesAllocateNothingOnceWarm) {
    SharkDouble shark;
    EagleDouble eagle;
    spawner->Shark = &shark;
    spawner->Eagle = &eagle;
    AddWave(40.0f, 18.0f, 2.0f);
    AddWave(58.0f, 20.0f, 2.0f);
    AddWave(95.0f, 20.0f, 2.5f);
    WorldItemConfig a = Item(kItemA, IntervalType::Time, 2, 4);
    WorldItemConfig b = Item(kItemB, IntervalType::Space, 1, 3);
    b.Themes = {"Storm"};
    ThemeDouble theme;
    theme.name = "Storm";
    spawner->Theme = &theme;
    world->WorldSpawnConfigs = {a, b};
    world->SetDistance(1000.0f);
    // Every hazard is warned, so each pass also writes the store.
    world->BombWarnings = world->IcebergWarnings = world->PentapusWarnings = 1000;
    world->StingrayWarnings = 1000;
    auto round = [&] {
        const float past = Now() - 1.0f;
        world->NextBomb = world->NextIceberg = world->NextPentapus = world->NextMantaray = past;
        world->NextShark = world->NextEagle = past;
        // Only existing entries are rewritten. Clearing the map would make the next pass insert
        // them again, and that allocates.
        for (auto& entry : world->NextWorldItemInterval) entry.second = 0.0f;
        shark.state = eagle.state = AttackState::Exited;
        spawner->BombPass();
        spawner->IcebergPass();
        spawner->PentapusPass();
        spawner->MantarayPass();
        spawner->SharkPass();
        spawner->EaglePass();
        // The creatures are moved on by hand, as the doubles never reach Entered themselves. The
        // second pair of calls then covers the passes for a creature that has arrived.
        shark.state = eagle.state = AttackState::Entered;
        spawner->SharkPass();
        spawner->EaglePass();
        spawner->WorldItemPass();
        for (game::Poolable* p : world->TrackedObjects) p->Deactivate();
        world->TrackedObjects.clear();
    };
    // The first rounds create the pooled objects and grow the containers, so their allocations
    // fall before the count is taken.
    for (int i = 0; i < 5; ++i) round();
    const long long before = AllocCounter::Count();
    for (int i = 0; i < 20; ++i) round();
    EXPECT_EQ(AllocCounter::Count() - before, 0);
    // These checks show that the rounds did real work, since passes that spawned nothing would
    // also allocate nothing. Five warm-up and twenty measured rounds make the 25 mantaray
    // warnings.
    EXPECT_GT(shark.spawns, 0);
    EXPECT_GE(game::LocalDataHelper::MantarayWarnings(), 25);
}

}  // namespace
