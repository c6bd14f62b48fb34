/*
 * Steps an ActionManager by hand and checks which actions it records, what it writes to the chain
 * and when that chain completes. The fixture joins the manager to a raft, a world that supplies
 * the distance, a chain double and a quest recorder. A test changes the raft's gravity factor or
 * height, runs fixed steps, then reads the entries, quests and action list. Collected birds,
 * spawns and defeats arrive through the global event manager, outside the steps.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/AllocCounter.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/creatures/Collectable.h"
#include "game/framework/EventManager.h"
#include "game/localization/Localization.h"
#include "game/ocean/WaveManager.h"
#include "game/player/ActionManager.h"
#include "game/player/IActionChain.h"
#include "game/player/Raft.h"
#include "game/world/WorldManager.h"
#include "tests/game/GameContextFixture.h"

namespace {

using game::ActionManager;
using game::QuestType;
using game::Enums::ActionType;
namespace Events = game::Events;

// Serves as both the fixed step and the frame length, so 0.5 seconds of play is 25 steps.
constexpr float kDt = 0.02f;

// The in-game layer's chain as the manager writes it.
struct ChainDouble : game::IActionChain {
    struct Entry {
        std::string Text;
        int Points;
    };
    std::vector<Entry> Entries;
    int Completions = 0;
    void AddChain(std::string_view text, int points) override {
        Entries.push_back({std::string(text), points});
    }
    // The returned index is the handle that UpdateActiveChain takes to rewrite this entry. It goes
    // stale once a test clears Entries.
    int AddActiveChain(std::string_view text, int points) override {
        Entries.push_back({std::string(text), points});
        return static_cast<int>(Entries.size()) - 1;
    }
    // Replaces the entry in place and does not check the index, so it must come from
    // AddActiveChain on the present list.
    void UpdateActiveChain(std::string_view text, int points, int index) override {
        Entries[static_cast<std::size_t>(index)] = {std::string(text), points};
    }
    // Counts the call and leaves Entries alone, so a test that needs an empty list must clear it
    // itself.
    void CompleteChain() override { ++Completions; }
    int PointsPerBird() const override { return 25; }
    int PointsPerFish() const override { return 15; }
};

// The chain entries' names, short so the expectations read easily.
game::Localization Names() {
    game::Localization l;
    l.Glide = "Glide";
    l.Dive = "Dive";
    l.Jump = "Jump";
    l.Bird = "Bird";
    l.Fish = "Fish";
    l.GlideOver = "GlideOver";
    l.DiveUnder = "DiveUnder";
    return l;
}

class QuestRecorder : public game::BaseComponent {
public:
    static constexpr std::array<int, 1> EventTypes = {Events::Character::QuestAction};
    std::vector<game::Quest> Quests;
    void SubscribeEvents() override { game::EventManager::Global()->Subscribe(this, EventTypes); }
    void OnEvent(int, const game::Payload& data) override {
        // Keeps a copy, so a test can read the quest after the event is over.
        Quests.push_back(data.Get<game::Quest>());
    }
};

// A calm sea without waves, a run controller to read the distance from, and a raft whose state the
// tests set by hand; the manager's fixed step is driven directly, one step per call.
class ActionManagerTest : public game::testing::GameContextFixture {
protected:
    void SetUp() override {
        GameContextFixture::SetUp();
        engine::Time::SetFixedDeltaTime(kDt);
        world = &scene.CreateObject("World").AddComponent<game::WorldManager>();
        scene.CreateObject("Waves").AddComponent<game::WaveManager>();
        quests = &scene.CreateObject("Quests").AddComponent<QuestRecorder>();
        raft = &scene.CreateObject("Raft").AddComponent<game::Raft>();
        raft->CharacterState = game::Enums::CharacterState::Alive;
        actions =
            &scene.CreateObject("Actions").AddComponentWith<ActionManager>([&](ActionManager& a) {
                // The point sums expected below rest on these factors: a glide earns 2 a metre and
                // 10 a second, a dive 3 a metre and 4 for each unit below DiveDepth.
                a.MinGlideDuration = 1.0f;
                a.MinDiveDuration = 1.0f;
                a.GlideDistanceFactor = 2.0f;
                a.GlideDurationFactor = 10.0f;
                a.DiveDistanceFactor = 3.0f;
                a.DiveDepthFactor = 4.0f;
                // The tests put the raft at -5 to dive and at 0 to surface, well clear of both
                // thresholds.
                a.DiveDepth = -3.0f;
                a.DiveEndDepth = -1.0f;
                a.MaxChainInterval = 2.0f;
                a.Character = raft;
                // Chain and Texts point at members of the fixture, which must stay in place while
                // the manager steps.
                a.Chain = &chain;
                a.Texts = &names;
            });
    }
    // One fixed step of game time, then the manager's step; the run moves on `metres` a step.
    void Step(float metres = 0.0f) {
        // Time and distance advance before the manager runs. An action that begins in a moving
        // step therefore starts counting after that step's metres, which is why 25 one-metre steps
        // make a glide of 24.
        engine::Time::BeginFrame(kDt);
        world->SetDistance(world->Distance() + metres);
        actions->OnFixedStep();
    }
    void Steps(float seconds, float metresPerStep = 0.0f) {
        // The small tolerance absorbs the rounding of the summed steps. Without it, a sum just
        // short of the limit would run one step too many.
        for (float t = 0.0f; t < seconds - 1e-4f; t += kDt) Step(metresPerStep);
    }
    void Glide(bool on) { raft->GravityFactor = on ? 0.5f : 1.0f; }
    int Count(ActionType type) const {
        int n = 0;
        // The comparison binds tighter than the addition, so each match adds 1.
        for (const game::CharacterAction* a : actions->Actions) n += a->Type == type;
        return n;
    }

    ChainDouble chain;
    game::Localization names = Names();
    game::WorldManager* world = nullptr;
    QuestRecorder* quests = nullptr;
    game::Raft* raft = nullptr;
    ActionManager* actions = nullptr;
};

TEST_F(ActionManagerTest, LevelOnFlatWaterGivesOneSailWaveUntilAnotherActionComesBetween) {
    Steps(1.0f);
    EXPECT_EQ(Count(ActionType::SailWave), 1);
    EXPECT_TRUE(chain.Entries.empty());

    Glide(true);
    // One gliding step is enough to come between two sail waves. The steps after it outlast the
    // one-second minimum glide.
    Step();
    Glide(false);
    Steps(1.2f);
    EXPECT_EQ(Count(ActionType::SailWave), 2);
}

// A short glide keeps adding glide ends until its minimum time has passed since it began; the first
// after that closes it with the distance covered until then.
TEST_F(ActionManagerTest, ShortGlideScoresOnceItsMinimumTimeHasPassed) {
    Glide(true);
    Steps(0.5f, 1.0f);  // 25 steps, a metre each
    EXPECT_TRUE(chain.Entries.empty());
    Glide(false);
    // The glide began in step 1, so after 25 + 23 steps it is 0.94 seconds old. The three steps
    // that follow bring it to the full second.
    Steps(0.46f);
    EXPECT_TRUE(chain.Entries.empty()) << "closed before its minimum time";
    Steps(0.06f);
    ASSERT_EQ(chain.Entries.size(), 1u);
    const game::CharacterAction* start = nullptr;
    for (const game::CharacterAction* a : actions->Actions)
        if (a->Type == ActionType::GlideStart) start = a;
    ASSERT_NE(start, nullptr);
    // Closing a glide leaves its start in the action list and only clears the active mark.
    EXPECT_FALSE(start->IsActive);
    // The glide began after its first metre: 24 metres at 2 a metre, and its second at 10.
    EXPECT_EQ(chain.Entries[0].Points, 48 + 10);
    EXPECT_EQ(chain.Entries[0].Text, "Glide " + std::to_string(chain.Entries[0].Points));
    ASSERT_FALSE(quests->Quests.empty());
    EXPECT_EQ(quests->Quests.back().Type, QuestType::GlideDistance);
    // The quest carries the plain distance, without the points factor of 2 or the time bonus.
    EXPECT_FLOAT_EQ(quests->Quests.back().Amount, 24.0f);
}

TEST_F(ActionManagerTest, DiveScoresByDistanceAndDepthOnlyAfterItsMinimumTime) {
    const struct {
        float seconds;
        bool scores;
    } cases[] = {{0.5f, false}, {1.5f, true}};
    for (const auto& c : cases) {
        chain.Entries.clear();
        // Ends what the previous case left in the manager. The entries are cleared separately
        // because the double keeps them.
        actions->CompleteChain();
        raft->transform().SetLocalPosition({0.0f, -5.0f, 0.0f});
        Steps(c.seconds, 1.0f);
        raft->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        // Surfaces without moving on. The 75 steps of the longer case thus count 74 metres, the
        // first having passed before the dive began.
        Step();
        // Holds in both cases: a dive that is too short is dropped on surfacing, while a short
        // glide stays open until its minimum time.
        EXPECT_EQ(actions->FindActiveActionOfType(ActionType::DiveStart), nullptr);
        ASSERT_EQ(chain.Entries.size(), c.scores ? 1u : 0u) << c.seconds;
        if (c.scores) {
            // 74 metres at 3 and 2 units beyond the dive depth at 4.
            EXPECT_EQ(chain.Entries[0].Points, 74 * 3 + 8);
            EXPECT_EQ(quests->Quests.back().Type, QuestType::DiveDistance);
        }
    }
}

TEST_F(ActionManagerTest, BirdDuringAGlideJoinsTheChainAndTheGlideGoesOn) {
    Glide(true);
    Steps(1.2f, 1.0f);
    // After 60 steps the glide is past its minimum time, so it already has an entry although it
    // has not ended.
    ASSERT_EQ(chain.Entries.size(), 1u);
    game::Collectable bird;
    bird.CollectableType = game::Enums::CollectableType::Bird;
    game::EventManager::Global()->Fire(Events::Collidable::Collected,
                                       static_cast<const game::Collectable*>(&bird));
    // The entry is expected as soon as Fire returns, with no step between.
    ASSERT_EQ(chain.Entries.size(), 2u);
    EXPECT_EQ(chain.Entries[1].Text, "Bird 25");
    EXPECT_NE(actions->FindActiveActionOfType(ActionType::GlideStart), nullptr);
    Steps(0.2f, 1.0f);
    EXPECT_EQ(chain.Entries.size(), 2u) << "the glide's entry grows in place";
}

TEST_F(ActionManagerTest, ChainEndsOnExpiryOnDefeatAndNotOnSpawn) {
    // One landing opens the chain; high above an empty sea nothing more happens.
    Step();
    raft->transform().SetLocalPosition({0.0f, 10.0f, 0.0f});
    Steps(1.9f);
    EXPECT_EQ(chain.Completions, 0);
    // Brings the time since the landing to about 2.1 seconds, past the MaxChainInterval of 2.
    Steps(0.2f);
    EXPECT_EQ(chain.Completions, 1);
    EXPECT_TRUE(actions->Actions.empty());

    raft->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    Step();
    ASSERT_FALSE(actions->Actions.empty());
    // A spawn empties the actions without completing the chain, so the count stays at 1.
    game::EventManager::Global()->Fire(Events::Game::Spawned);
    EXPECT_EQ(chain.Completions, 1);
    EXPECT_TRUE(actions->Actions.empty());
    // A defeat completes the chain even though the spawn has just emptied the action list.
    game::EventManager::Global()->Fire(Events::Game::Defeat);
    EXPECT_EQ(chain.Completions, 2);
}

TEST_F(ActionManagerTest, StepsAllocateNothingOnceWarm) {
    auto play = [&] {
        Glide(true);
        Steps(1.5f, 1.0f);
        Glide(false);
        Steps(1.2f);
        raft->transform().SetLocalPosition({0.0f, -5.0f, 0.0f});
        Steps(1.5f, 1.0f);
        raft->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        // Three seconds on the surface outlast the two-second chain interval before the next
        // round.
        Steps(3.0f);
    };
    // The first round lets buffers that are kept between rounds grow to size, so the second shows
    // only repeated allocations.
    play();
    // Keeps the growth of the recorders' own vectors out of the count. Entry texts are still
    // copied into strings, so they must be short enough for a string's inline buffer.
    chain.Entries.reserve(64);
    quests->Quests.reserve(64);
    const long long before = AllocCounter::Count();
    play();
    EXPECT_EQ(AllocCounter::Count(), before);
}

}  // namespace
