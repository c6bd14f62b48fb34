#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/AllocCounter.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/Time.h"
#include "game/audio/SoundMaker.h"
#include "game/audio/SoundManager.h"
#include "game/framework/CachedPrefs.h"
#include "game/framework/ComponentManager.h"
#include "game/framework/EventManager.h"
#include "game/framework/KeyedPoolable.h"
#include "game/framework/LocalDataHelper.h"
#include "game/framework/PoolableKeyFactory.h"
#include "game/framework/SoundConstants.h"
#include "game/milestones/MilestoneManager.h"
#include "game/player/Floatable.h"
#include "game/player/Moveable.h"
#include "game/world/WorldManager.h"
#include "tests/game/GameContextFixture.h"

namespace {

using game::LocalDataHelper;
using game::MilestoneAsset;
using game::MilestoneManager;
using game::Events::Game::GameOver;
using game::Events::Game::Retry;
using game::Events::World::ApproachMilestone;
using game::Events::World::EndMilestone;
using game::Events::World::SpawnMilestone;
using game::Events::World::StartMilestone;

// The raft and the sea as the manager sees them, set by the test.
class ManagerWithStandIns : public MilestoneManager {
public:
    // Both start out in the state that lets a landmark appear, so a test changes only the
    // condition it is about.
    bool Alive = true;
    bool PastLastWave = true;

protected:
    bool CharacterAlive() const override { return Alive; }
    engine::Vector3 CharacterPosition() const override { return {}; }
    // The position is ignored: one flag answers for the whole sea.
    bool PositionIsPastLastWave(const engine::Vector3&) const override { return PastLastWave; }
};

// Remembers what the shared sound maker was asked to play.
class RecordingSoundMaker : public game::SoundMaker {
public:
    // The blend is copied out, because the options come by reference and need not outlive the
    // call.
    struct Played {
        const engine::AudioClip* clip;
        float spatialBlend;
        const engine::AudioMixerGroup* group;
    };
    std::vector<Played> Plays;
    game::Sound* Play(const engine::AudioClip* audio, const game::SoundMakerOptions& options,
                      const engine::AudioMixerGroup* mixerGroup, std::string_view) override {
        Plays.push_back({audio, options.SpatialBlend, mixerGroup});
        // No Sound is made here, so the caller gets null.
        return nullptr;
    }
};

// Every milestone event on the global bus, with the milestone it carried.
class EventLog : public game::BaseComponent {
public:
    static constexpr int Ids[] = {ApproachMilestone, SpawnMilestone, StartMilestone, EndMilestone};
    // The pointers lead into the manager's own Milestones, so an address tells which milestone an
    // event was about.
    std::vector<std::pair<int, const MilestoneAsset*>> Seen;
    void SubscribeEvents() override { game::EventManager::Global()->Subscribe(this, Ids); }
    void OnEvent(int eventName, const game::Payload& data) override {
        // One type serves here because the four ids all carry a milestone; an id with another
        // payload could not simply be added to the list.
        Seen.emplace_back(eventName, data.Get<const MilestoneAsset*>());
    }
    int Count(int id) const {
        int n = 0;
        for (const auto& e : Seen) n += e.first == id ? 1 : 0;
        return n;
    }
};

// The landmark spot is the same for every milestone made here. Its x of 60 is 100 away from the
// fixture's MinTrackRange of -40, longer than the stretches of 50 used in most tests.
MilestoneAsset Milestone(const char* name, float start, float end, float delay, const char* key) {
    MilestoneAsset m;
    m.Name = name;
    m.StartDistance = start;
    m.EndDistance = end;
    m.DelayDistance = delay;
    m.LandmarkKey = key;
    m.SpawnPosition = {60.0f, 0.0f, 30.0f};
    return m;
}

class MilestoneManagerTest : public game::testing::GameContextFixture {
protected:
    void SetUp() override {
        // Registered before the shared SetUp, like the real landmarks in LandmarkPoolTest. The
        // lambda keeps a copy of the pointer, which stays good after the loop because it points to
        // a string literal.
        for (const char* key : {"Tower", "Rock"})
            engine::Templates::Register(
                game::ComponentManager::PrototypeFolder, key, [key](engine::GameObject& go) {
                    go.AddComponent<game::KeyedPoolable>().SetUniqueKey(key);
                    go.AddComponent<game::Moveable>();
                });
        GameContextFixture::SetUp();
        // A static setting, so it is set anew for each test instead of relying on what an earlier
        // one left.
        engine::Time::SetFixedDeltaTime(0.02f);
        world = &scene.CreateObject("World").AddComponentWith<game::WorldManager>(
            [](game::WorldManager& w) { w.MinTrackRange = -40.0f; });
        // Made before the SoundManager, whose callback hands it over as the shared sound maker.
        maker = &scene.CreateObject("Maker").AddComponent<RecordingSoundMaker>();
        scene.CreateObject("Sound").AddComponentWith<game::SoundManager>(
            [&](game::SoundManager& s) {
                s.SharedSoundMaker = maker;
                s.GameMixer = &mixer;
            });
        // Subscribed before any manager is made, so no event from its start is missed.
        log = &scene.CreateObject("Log").AddComponent<EventLog>();
    }

    // Made after the stored values are in place, as the scene does at start-up.
    ManagerWithStandIns& Make(std::vector<MilestoneAsset> milestones) {
        manager = &scene.CreateObject("Milestones")
                       .AddComponentWith<ManagerWithStandIns>([&](ManagerWithStandIns& m) {
                           m.Milestones = std::move(milestones);
                           // With 60, Alpha is announced from 40 on, Beta from 240 and Gamma from
                           // 440.
                           m.ApproachMilestoneDistance = 60.0f;
                           m.DiscoverAudio = &clip;
                           m.MixerGroup = group;
                       });
        return *manager;
    }
    // Alpha alone has a delay, so its landmark and its start event come apart. Alpha and Gamma
    // share the Tower pool, which matters when InUse is counted.
    std::vector<MilestoneAsset> Three() {
        return {Milestone("Alpha", 100, 150, 10, "Tower"), Milestone("Beta", 300, 350, 0, "Rock"),
                Milestone("Gamma", 500, 550, 0, "Tower")};
    }
    // Sails to a distance and lets a little game time pass there.
    void At(float distance, float seconds = 0.5f) {
        // The distance jumps, and nothing between the old and the new value is seen. A test has to
        // stop at each point where the manager should notice something.
        world->SetDistance(distance);
        loop.RunFor(seconds, 60);
    }
    // Counts the objects handed out and not yet returned. A key without a pool counts as 0.
    int InUse(const char* key) {
        const auto* pool =
            game::ComponentManager::Instance->Pool(game::PoolableKeyFactory::Get(key));
        int n = 0;
        if (pool)
            for (game::Poolable* p : *pool) n += p->Pooled() ? 0 : 1;
        return n;
    }

    float MusicVolume() {
        float v = 0.0f;
        mixer.GetFloat(game::Constants::Sound::MusicVolume, v);
        return v;
    }

    // Declared before uiGroup, which takes a reference to it: members are built in the order of
    // declaration.
    engine::AudioMixer mixer;
    game::WorldManager* world = nullptr;
    RecordingSoundMaker* maker = nullptr;
    EventLog* log = nullptr;
    ManagerWithStandIns* manager = nullptr;
    engine::AudioClip clip{"discover", 1, std::vector<float>(480, 0.1f)};
    // Only its address is compared.
    engine::AudioMixerGroup uiGroup{mixer, "UI", 2};
    const engine::AudioMixerGroup* group = &uiGroup;
};

TEST_F(MilestoneManagerTest, ANewMilestoneRunsFromSpawnToEndInOrder) {
    auto& m = Make(Three());
    const MilestoneAsset* alpha = &m.Milestones[0];
    At(30);
    EXPECT_TRUE(log->Seen.empty());
    At(40);  // 60 before Alpha's start
    ASSERT_EQ(log->Seen.size(), 1u);
    EXPECT_EQ(log->Seen[0], std::make_pair(int(ApproachMilestone), alpha));
    EXPECT_EQ(m.ApproachMilestone(), alpha);

    // Alpha's stretch, but a wave is still ahead of the raft: no landmark and nothing stored.
    m.PastLastWave = false;
    At(100, 1.0f);
    EXPECT_EQ(m.CurrentMilestone(), alpha);
    // The spawn event belongs to the milestone becoming current, so it has already fired. The
    // landmark and the stored index wait until the last wave is past.
    EXPECT_EQ(log->Count(SpawnMilestone), 1);
    EXPECT_EQ(m.MilestoneObject(), nullptr);
    EXPECT_EQ(LocalDataHelper::FurthestMilestoneIndex(), -1);
    // Read about 1 s into the fade, so the value must lie clear of both ends by more than 1.
    const float fading = MusicVolume();
    EXPECT_LT(fading, game::Constants::Sound::DefaultMusicVolume - 1.0f);  // fading out over 5 s
    EXPECT_GT(fading, game::Constants::Sound::FadedMusicVolume + 1.0f);

    m.PastLastWave = true;
    At(101);
    ASSERT_NE(m.MilestoneObject(), nullptr);
    EXPECT_EQ(m.MilestoneObject()->transform().LocalPosition(), alpha->SpawnPosition);
    // As a tracked object the landmark is found by the world's recycling once it has left the
    // course.
    EXPECT_EQ(world->TrackedObjects.back(), m.MilestoneObject());
    // Stored and flushed: the platform store holds it, not only the cache.
    EXPECT_EQ(game::CachedPrefs::Store().GetInt("FurthestMilestoneIndex", -5), 0);
    // The default of -5 differs from the -1 that stands for no milestone, so a missing key cannot
    // be mistaken for a stored value.
    EXPECT_EQ(game::CachedPrefs::Store().GetInt("Checkpoint", -5), 0);
    EXPECT_EQ(log->Count(StartMilestone), 0);  // the delay is still being sailed
    EXPECT_TRUE(maker->Plays.empty());

    // Ten beyond 101, where the landmark was placed, so Alpha's delay of 10 has been sailed.
    At(111);
    ASSERT_EQ(log->Count(StartMilestone), 1);
    EXPECT_EQ(log->Seen.back().second, alpha);
    EXPECT_EQ(m.InFrameCurrentMilestone(), alpha);
    EXPECT_EQ(m.ApproachMilestone(), nullptr);
    ASSERT_EQ(maker->Plays.size(), 1u);
    EXPECT_EQ(maker->Plays[0].clip, &clip);
    EXPECT_EQ(maker->Plays[0].spatialBlend, 0.0f);  // the interface options: not positioned
    EXPECT_EQ(maker->Plays[0].group, group);

    // The stretch of 50 is counted from 111, where the start event came, and not up to
    // EndDistance: 160 is 49 into it and goes on, 161.5 is past it and ends it.
    At(111 + 49);
    EXPECT_EQ(log->Count(EndMilestone), 0);
    At(111 + 50.5f);
    EXPECT_EQ(log->Count(EndMilestone), 1);
    EXPECT_EQ(m.CurrentMilestone(), nullptr);
    EXPECT_EQ(m.InFrameCurrentMilestone(), nullptr);
    EXPECT_EQ(m.MilestoneObject(), nullptr);
    loop.RunFor(3.2f, 60);  // and the music is back in 3 s
    EXPECT_FLOAT_EQ(MusicVolume(), game::Constants::Sound::DefaultMusicVolume);
    std::vector<int> order;
    for (const auto& e : log->Seen) order.push_back(e.first);
    // Comparing the whole list shows the order and also that none of the four fired twice.
    EXPECT_EQ(order,
              (std::vector<int>{ApproachMilestone, SpawnMilestone, StartMilestone, EndMilestone}));

    // The next approach is Beta's, 60 before its start, once.
    At(230);
    // 230 is still 70 short of Beta's start at 300, so nothing new is announced.
    EXPECT_EQ(log->Count(ApproachMilestone), 1);
    At(240);
    At(245);
    EXPECT_EQ(log->Count(ApproachMilestone), 2);
    EXPECT_EQ(log->Seen.back().second, &m.Milestones[1]);
}

// The first three numbers set the scene: the two stored indices, where -1 means none, and the
// distance sailed to. The rest is what must be found afterwards; spawns tells a milestone that
// becomes current from one that is merely passed.
struct StoreCase {
    const char* name;
    int furthest, checkpoint;
    float distance;
    int expectFurthest, expectCheckpoint;
    bool spawns;
};

// GoogleTest finds this through the namespace of StoreCase and prints the name in place of the raw
// bytes of the struct.
void PrintTo(const StoreCase& c, std::ostream* os) {
    *os << c.name;
}

class MilestoneStoreTest : public MilestoneManagerTest,
                           public ::testing::WithParamInterface<StoreCase> {};

TEST_P(MilestoneStoreTest, ReachingAMilestoneStoresItOnlyWhenItIsFurther) {
    const StoreCase& c = GetParam();
    // Stored before Make, so the manager has both indices from its first check.
    LocalDataHelper::SetFurthestMilestoneIndex(c.furthest);
    LocalDataHelper::SetCheckpoint(c.checkpoint);
    auto& m = Make(Three());
    At(c.distance, 1.0f);
    EXPECT_EQ(LocalDataHelper::FurthestMilestoneIndex(), c.expectFurthest);
    EXPECT_EQ(LocalDataHelper::Checkpoint(), c.expectCheckpoint);
    EXPECT_EQ(log->Count(SpawnMilestone), c.spawns ? 1 : 0);
    EXPECT_EQ(m.CurrentMilestone() != nullptr, c.spawns);
    // Either way its landmark is on the course, once.
    EXPECT_EQ(InUse("Tower") + InUse("Rock"), 1);
    // A milestone that was reached before is held here and not as the current one, so exactly one
    // of the two is set.
    EXPECT_EQ(m.PassingMilestone != nullptr, !c.spawns);
}

// The milestone's index is compared with the furthest one. At 510 it is Gamma, 2 against 1, so
// both values become 2. At 310 it is Beta, 1 against 1, and at 120 with furthest 2 it is Alpha, 0
// against 2: neither is further, so the checkpoint stays as it was as well.
INSTANTIATE_TEST_SUITE_P(Cases, MilestoneStoreTest,
                         ::testing::Values(StoreCase{"First", -1, -1, 120, 0, 0, true},
                                           // One beyond the furthest: both move on.
                                           StoreCase{"BeyondTheFurthest", 1, -1, 510, 2, 2, true},
                                           // Sailed again: nothing stored, nothing fired.
                                           StoreCase{"SailedAgain", 1, 0, 310, 1, 0, false},
                                           StoreCase{"FirstSailedAgain", 2, -1, 120, 2, -1, false}),
                         [](const ::testing::TestParamInfo<StoreCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(MilestoneManagerTest, NothingBecomesCurrentWhileTheRaftIsNotAlive) {
    auto& m = Make(Three());
    m.Alive = false;
    At(120, 1.0f);
    EXPECT_EQ(m.CurrentMilestone(), nullptr);
    EXPECT_TRUE(log->Seen.empty());
    // The life state is read again on later checks, and 121 still lies in Alpha's stretch of 100
    // to 150, so the milestone is taken up late.
    m.Alive = true;
    At(121);
    EXPECT_EQ(m.CurrentMilestone(), &m.Milestones[0]);
}

TEST_F(MilestoneManagerTest, TheRealReadersFollowTheRaftsLifeState) {
    auto& raft = scene.CreateObject("Raft").AddComponentWith<game::Floatable>(
        [](game::Floatable& f) { f.Disable = true; });
    auto& m =
        scene.CreateObject("Real").AddComponentWith<MilestoneManager>([&](MilestoneManager& r) {
            r.Milestones = Three();
            r.Character = &raft;
        });
    // Being dead, crashed or drowned must each hold the milestone back; the manager's state
    // carries over from one round to the next.
    for (auto state : {game::Enums::CharacterState::Dead, game::Enums::CharacterState::Crashed,
                       game::Enums::CharacterState::Drowned}) {
        raft.CharacterState = state;
        At(120);
        EXPECT_EQ(m.CurrentMilestone(), nullptr) << static_cast<int>(state);
    }
    raft.CharacterState = game::Enums::CharacterState::Alive;
    At(120);
    EXPECT_EQ(m.CurrentMilestone(), &m.Milestones[0]);
    // Without a sea nothing holds the landmark back.
    EXPECT_NE(m.MilestoneObject(), nullptr);
}

TEST_F(MilestoneManagerTest, OverlappingStretchesResolveToTheEarliest) {
    auto& m =
        Make({Milestone("Wide", 100, 400, 0, "Tower"), Milestone("Inner", 150, 200, 0, "Rock")});
    LocalDataHelper::SetFurthestMilestoneIndex(-1);
    // 160 lies in both Wide, 100 to 400, and Inner, 150 to 200. Neither has been reached before,
    // so the order in the list decides, and Inner's landmark must not appear beside the other.
    At(160);
    EXPECT_EQ(m.CurrentMilestone(), &m.Milestones[0]);
    EXPECT_EQ(InUse("Rock"), 0);
}

TEST_F(MilestoneManagerTest, TheApproachIsAnnouncedOncePerRunAndNeverAfterTheLast) {
    auto& m = Make(Three());
    // Both stops are beyond 40, where Alpha's approach begins, and still before its start at 100.
    At(45);
    At(46);
    EXPECT_EQ(log->Count(ApproachMilestone), 1);
    // The end of a run clears the announced milestone, so the same approach counts as new for the
    // next run and is announced again at 47.
    game::EventManager::Global()->Fire(GameOver, game::Enums::DefeatReason::Drown);
    EXPECT_EQ(m.ApproachMilestone(), nullptr);
    At(47);
    EXPECT_EQ(log->Count(ApproachMilestone), 2);

    // Index 2 is Gamma, the last, so there is no next milestone to approach. 440 is exactly where
    // Gamma's own approach would begin.
    LocalDataHelper::SetFurthestMilestoneIndex(2);
    game::EventManager::Global()->Fire(GameOver, game::Enums::DefeatReason::Drown);
    for (float d : {440.0f, 499.0f, 1000.0f}) At(d);
    EXPECT_EQ(log->Count(ApproachMilestone), 2);
}

TEST_F(MilestoneManagerTest, AContinuePlacesTheCheckpointLandmarkAtOnceWithoutEvents) {
    LocalDataHelper::SetFurthestMilestoneIndex(1);
    LocalDataHelper::SetCheckpoint(1);
    auto& m = Make(Three());
    const MilestoneAsset* beta = m.CheckpointMilestone();
    ASSERT_EQ(beta, &m.Milestones[1]);
    EXPECT_EQ(m.LastMilestone(), beta);
    world->SetDistance(beta->StartDistance);
    // A Retry that carries a milestone continues from it, while one with an empty payload starts a
    // fresh run. No frame passes before the checks below, so the landmark must be placed while the
    // event is being handled.
    game::EventManager::Global()->Fire(Retry, beta);
    EXPECT_EQ(InUse("Rock"), 1);
    EXPECT_EQ(m.PassingMilestone, beta);
    EXPECT_EQ(m.CurrentOrPassingMilestone(), beta);
    At(beta->StartDistance + 1, 1.0f);  // the check sees the same milestone: no second copy
    EXPECT_EQ(InUse("Rock"), 1);
    EXPECT_TRUE(log->Seen.empty());

    // The landmark scrolls out and is recycled; the passing milestone goes with it.
    At(beta->EndDistance + 10);
    // Just beyond the MinTrackRange of -40, so the next recycling takes the landmark off the
    // course.
    world->TrackedObjects.back()->transform().SetLocalPosition({-41.0f, 0, 0});
    world->RecycleTrackedObjects();
    // The passing milestone is let go in a later check, not by the recycling itself, so some
    // frames have to pass.
    loop.RunFor(0.3f, 60);
    EXPECT_EQ(m.PassingMilestone, nullptr);

    // The first event puts Beta's landmark back as passing; the second, a fresh run, has to clear
    // it again.
    game::EventManager::Global()->Fire(Retry, beta);
    game::EventManager::Global()->Fire(Retry, game::Payload{});
    EXPECT_EQ(m.PassingMilestone, nullptr);
}

TEST_F(MilestoneManagerTest, ARetryDuringAMilestoneEndsItForTheNewRun) {
    auto& m = Make(Three());
    At(120);
    ASSERT_NE(m.CurrentMilestone(), nullptr);
    // The current milestone, its in-frame state and its landmark must all be gone when Fire
    // returns, as no frame runs before the checks.
    game::EventManager::Global()->Fire(Retry, game::Payload{});
    EXPECT_EQ(m.CurrentMilestone(), nullptr);
    EXPECT_EQ(m.InFrameCurrentMilestone(), nullptr);
    EXPECT_EQ(m.MilestoneObject(), nullptr);
    At(0, 1.0f);
    At(200, 1.0f);  // the old routine would have ended here
    EXPECT_EQ(log->Count(EndMilestone), 0);
    // 200 lies between Alpha's end at 150 and Beta's start at 300, so the one spawn counted is
    // from before the retry.
    EXPECT_EQ(log->Count(SpawnMilestone), 1);
}

TEST_F(MilestoneManagerTest, TheTestSwitchAndADamagedStore) {
    // Built without Make, because the test switch has to be set in the configuring callback: the
    // indices are checked before any frame has run.
    manager = &scene.CreateObject("Test").AddComponentWith<ManagerWithStandIns>(
        [&](ManagerWithStandIns& m) {
            m.Milestones = Three();
            m.UseTestMilestone = true;
            m.TestMilestone = 1;
        });
    EXPECT_EQ(LocalDataHelper::FurthestMilestoneIndex(), 1);
    EXPECT_EQ(LocalDataHelper::Checkpoint(), 1);

    // Indices the list does not have (a store from a longer course) name no milestone.
    LocalDataHelper::SetFurthestMilestoneIndex(7);
    LocalDataHelper::SetCheckpoint(5);
    EXPECT_EQ(manager->LastMilestone(), nullptr);
    EXPECT_EQ(manager->CheckpointMilestone(), nullptr);
    At(120);
    // Alpha, at index 0, is not further than the stored 7, so it does not become current; and no
    // milestone follows index 7, so there is none to announce.
    EXPECT_EQ(manager->CurrentMilestone(), nullptr);
    EXPECT_EQ(log->Count(ApproachMilestone), 0);
}

TEST_F(MilestoneManagerTest, TheFrameCheckAllocatesNothingOnceWarm) {
    auto& m = Make(Three());
    // Lets one-time allocations happen before the count is taken. At 10 no approach has begun, the
    // first being at 40, so the loop measures the check on a frame where nothing happens.
    At(10);
    long long before = AllocCounter::Count();
    for (int i = 0; i < 200; ++i) m.CheckMilestones();
    EXPECT_EQ(AllocCounter::Count() - before, 0);
}

}  // namespace
