/*
 * Drives a QuestManager with fired events and checks its progress values, texts, completion events
 * and level. The fixture puts a world, a character whose state the tests set, and a listener for
 * finished quests into the scene; each test then builds its own manager with its own quests.
 * Pickups and quest actions reach the manager as events, while sailed distance is set on the world
 * and taken up by a fixed step. Two tests store progress, destroy the manager and build another to
 * see what survives.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/creatures/Collectable.h"
#include "game/framework/CachedPrefs.h"
#include "game/framework/EventManager.h"
#include "game/framework/LocalDataHelper.h"
#include "game/localization/Localization.h"
#include "game/progression/QuestManager.h"
#include "game/world/IRunCharacter.h"
#include "game/world/WorldManager.h"
#include "tests/game/GameContextFixture.h"

namespace {

using game::LocalDataHelper;
using game::Quest;
using game::QuestManager;
using game::QuestType;
using game::Enums::Languages;
namespace Events = game::Events;

struct CharacterDouble : game::IRunCharacter {
    game::Enums::CharacterState State = game::Enums::CharacterState::Alive;
    void OnRespawn() override {}
    game::Enums::CharacterState RunCharacterState() const override { return State; }
    float RunCharacterHeight() const override { return 0.0f; }
    engine::Vector3 RunCharacterPosition() const override { return {}; }
};

// Keeps a copy of each quest announced as complete, so a test can check how many were announced as
// well as which.
struct Completions : game::BaseComponent {
    std::vector<Quest> Quests;
    void SubscribeEvents() override {
        static const int ids[] = {Events::Character::QuestComplete};
        game::EventManager::Global()->Subscribe(this, ids);
    }
    void OnEvent(int, const game::Payload& data) override { Quests.push_back(data.Get<Quest>()); }
};

game::Localization English() {
    game::Localization l;
    l.LocalizationId = Languages::English;
    l.Bird = "BIRD";
    l.Fish = "FISH";
    l.Eagle = "EAGLE";
    l.Iceberg = "ICEBERG";
    l.Bomb = "BOMB";
    l.Wave = "WAVE";
    l.Stingray = "STINGRAY";
    l.CollectQuest = "COLLECT {0} {1}";
    l.GlideOverQuest = "GLIDE OVER {0} {1}";
    l.SailQuest = "SAIL {0} M";
    l.SingleRunQuest = "{0} IN ONE RUN";
    l.GlideMastery = "GLIDE MASTER";
    return l;
}

class QuestManagerTest : public game::testing::GameContextFixture {
protected:
    // The base set-up runs first, before objects are added to the scene. The world needs its
    // Character set because the distance test turns on that character's state.
    void SetUp() override {
        GameContextFixture::SetUp();
        texts = English();
        world = &scene.CreateObject("World").AddComponent<game::WorldManager>();
        world->Character = &character;
        completions = &scene.CreateObject("Completions").AddComponent<Completions>();
    }
    // Quest braces read as type, target, single run, chained. Level 2 stays empty unless a test
    // gives it quests. The manager gets a pointer to the fixture's texts, so later changes to them
    // show in its output without building it again.
    QuestManager& Make(std::vector<Quest> level1, std::vector<Quest> level2 = {}) {
        return scene.CreateObject("Quests").AddComponentWith<QuestManager>([&](QuestManager& q) {
            q.LevelQuests = {{1, std::move(level1)}, {2, std::move(level2)}};
            q.Texts = &texts;
        });
    }
    void Fire(int id, const game::Payload& data = nullptr) {
        game::EventManager::Global()->Fire(id, data);
    }
    // A report carries the type and an amount, with both flags false. It still advances a quest
    // whose own flags are set, as the chained test shows, so a report need not repeat the quest's
    // flags.
    void Action(QuestType type, float amount = 0.0f) {
        Fire(Events::Character::QuestAction, Quest{type, amount, false, false});
    }
    // The collectable lives on this function's stack, so the pointer in the payload is good only
    // until Fire returns. A listener must read it during the event and not keep it.
    void Collect(game::Enums::CollectableType type) {
        game::Collectable c;
        c.CollectableType = type;
        Fire(Events::Collidable::Collected, static_cast<const game::Collectable*>(&c));
    }

    game::Localization texts;
    CharacterDouble character;
    game::WorldManager* world = nullptr;
    Completions* completions = nullptr;
};

// English turns 1 into A or AN by the noun's first letter in either case, while German keeps the
// digit. A plural adds S in the case of the noun (BIRDS, olas), leaves a noun that already ends in
// S alone (WAVES, vagues), and leaves FISH and German nouns unchanged.
TEST_F(QuestManagerTest, NumbersAndPluralsFollowTheLanguage) {
    QuestManager& q = Make({});
    const struct {
        Languages language;
        int n;
        const char* noun;
        const char* numerized;
        const char* pluralized;
    } cases[] = {
        {Languages::English, 1, "EAGLE", "AN", "EAGLE"},
        {Languages::English, 1, "iceberg", "AN", "iceberg"},
        {Languages::English, 1, "BOMB", "A", "BOMB"},
        {Languages::English, 3, "BIRD", "3", "BIRDS"},
        {Languages::English, 3, "WAVES", "3", "WAVES"},
        {Languages::English, 3, "FISH", "3", "FISH"},
        {Languages::German, 3, "Vogel", "3", "Vogel"},
        {Languages::German, 1, "Adler", "1", "Adler"},
        {Languages::Spanish, 3, "ola", "3", "olas"},
        {Languages::French, 2, "vagues", "2", "vagues"},
    };
    for (const auto& c : cases) {
        // One manager serves the whole table, since it reads the language through its Texts
        // pointer at each call.
        texts.LocalizationId = c.language;
        EXPECT_EQ(q.Numerize(c.n, c.noun), c.numerized) << c.noun;
        EXPECT_EQ(q.Pluralize(c.n, c.noun), c.pluralized) << c.noun;
    }
}

TEST_F(QuestManagerTest, QuestTextsFillTheirFormatsAndWrapSingleRuns) {
    QuestManager& q = Make({});
    EXPECT_EQ(q.GetQuestText({QuestType::BirdsCollected, 5, false, false}), "COLLECT 5 BIRDS");
    // Two formats nest here: "COLLECT {0} {1}" gives COLLECT A FISH, which then fills the {0} of
    // "{0} IN ONE RUN".
    EXPECT_EQ(q.GetQuestText({QuestType::FishCollected, 1, true, false}),
              "COLLECT A FISH IN ONE RUN");
    EXPECT_EQ(q.GetQuestText({QuestType::AvoidEagle, 1, false, false}), "GLIDE OVER AN EAGLE");
    // The distance is cut, not rounded: 500.7 gives 500. This quest and the mastery below are
    // flagged single run, yet their texts go without the IN ONE RUN wrapper.
    EXPECT_EQ(q.GetQuestText({QuestType::SailDistance, 500.7f, true, false}), "SAIL 500 M");
    EXPECT_EQ(q.GetQuestText({QuestType::GlideMastery, 1, true, false}), "GLIDE MASTER");
}

TEST_F(QuestManagerTest, ReportsAdvanceByAtLeastOneAndCompleteOnce) {
    QuestManager& q = Make({{QuestType::GlideDistance, 2, false, false}});
    // 0.4 is below the minimum step, so progress goes from 0 to 1. The next report would make 1 +
    // 5 = 6 and is held at the target of 2, which completes the quest.
    Action(QuestType::GlideDistance, 0.4f);
    EXPECT_FLOAT_EQ(q.QuestProgress[0].Best, 1.0f);
    Action(QuestType::GlideDistance, 5.0f);
    EXPECT_FLOAT_EQ(q.QuestProgress[0].Best, 2.0f) << "clamped to the target";
    // A report after completion must not announce the quest again, hence exactly one recorded
    // completion.
    Action(QuestType::GlideDistance, 5.0f);
    ASSERT_EQ(completions->Quests.size(), 1u);
    EXPECT_EQ(completions->Quests[0].Type, QuestType::GlideDistance);
}

// Any other quest action restarts a chained quest; a pickup does not; the percentage keeps the
// best reached, truncated.
TEST_F(QuestManagerTest, ChainedQuestRestartsOnOtherActionsOnly) {
    QuestManager& q = Make({{QuestType::WavesJumped, 3, false, true}});
    Action(QuestType::WavesJumped);
    Action(QuestType::WavesJumped);
    // A pickup arrives as a Collected event, not as a quest action, so the chain stays at 2.
    Collect(game::Enums::CollectableType::Bird);
    EXPECT_FLOAT_EQ(q.QuestProgress[0].Progress, 2.0f);
    Action(QuestType::GlideOver);
    EXPECT_FLOAT_EQ(q.QuestProgress[0].Progress, 0.0f);
    // Progress is back at 0, but the percentage comes from the best value: 2 of 3 is 66.67, cut to
    // 66.
    EXPECT_EQ(static_cast<int>(q.QuestProgress[0].ProgressPercent()), 66);
}

TEST_F(QuestManagerTest, SingleRunRestartsAtSpawnWhileOthersResumeFromTheStore) {
    {
        QuestManager& q = Make({{QuestType::FishCollected, 5, true, false},
                                {QuestType::BirdsCollected, 5, false, false}});
        for (int i = 0; i < 4; ++i) {
            Collect(game::Enums::CollectableType::Fish);
            Collect(game::Enums::CollectableType::Bird);
        }
        // Four of five fish is 80 percent. The values are stored before the spawn event, which
        // sets the single-run quest's current progress to 0 and leaves the other at 4.
        EXPECT_FLOAT_EQ(q.QuestProgress[0].ProgressPercent(), 80.0f);
        q.StoreProgress();
        Fire(Events::Game::Spawned);
        EXPECT_FLOAT_EQ(q.QuestProgress[0].Progress, 0.0f);
        EXPECT_FLOAT_EQ(q.QuestProgress[1].Progress, 4.0f);
        scene.Destroy(q.gameObject());
    }
    QuestManager& again = Make(
        {{QuestType::FishCollected, 5, true, false}, {QuestType::BirdsCollected, 5, false, false}});
    // The new manager knows the earlier pickups only through the store. The single-run quest gets
    // back its best of 4 but starts its current count at 0, while the ordinary quest resumes at 4.
    EXPECT_FLOAT_EQ(again.QuestProgress[0].Progress, 0.0f);
    EXPECT_FLOAT_EQ(again.QuestProgress[0].Best, 4.0f);
    EXPECT_FLOAT_EQ(again.QuestProgress[1].Progress, 4.0f);
}

TEST_F(QuestManagerTest, DistanceFromACheckpointCountsWhileTheRaftLives) {
    QuestManager& q = Make({{QuestType::SailDistance, 500, false, false}});
    // Distance is taken as a total, not added up step by step: one fixed step moves the quest from
    // 0 straight to 450.
    world->SetDistance(450.0f);
    q.OnFixedStep();
    EXPECT_FLOAT_EQ(q.QuestProgress[0].Best, 450.0f);
    // While the character is crashed, a step ignores the world's 520. Once it is alive again the
    // same 520 counts, passes the target of 500 and completes the quest.
    character.State = game::Enums::CharacterState::Crashed;
    world->SetDistance(520.0f);
    q.OnFixedStep();
    EXPECT_FLOAT_EQ(q.QuestProgress[0].Best, 450.0f);
    character.State = game::Enums::CharacterState::Alive;
    q.OnFixedStep();
    EXPECT_EQ(q.Completed(), 1);
}

TEST_F(QuestManagerTest, LevelRisesWhenAllThreeAreDoneAndOnStartWithAMissedRise) {
    // Each target is 1, so one matching event finishes each quest. Two of the three are not enough
    // for DidCompleteAll.
    const std::vector<Quest> one = {{QuestType::FishCollected, 1, false, false},
                                    {QuestType::BirdsCollected, 1, false, false},
                                    {QuestType::WavesJumped, 1, false, false}};
    {
        QuestManager& q = Make(one, {{QuestType::SailDistance, 100, false, false}});
        Collect(game::Enums::CollectableType::Fish);
        Collect(game::Enums::CollectableType::Bird);
        EXPECT_FALSE(q.DidCompleteAll());
        Action(QuestType::WavesJumped);
        EXPECT_TRUE(q.DidCompleteAll());
        EXPECT_EQ(q.CompletedOnRun(), 3);
        // The game-over screen stores first; a crash before the rise must not lose the level.
        q.StoreProgress();
        scene.Destroy(q.gameObject());
    }
    // Built with the same quest tables, this manager finds level 1 finished in the store and comes
    // up on level 2. Slot 0 must then read 0, or the finished fish quest's progress would count
    // towards the sailing quest that takes its place.
    QuestManager& q = Make(one, {{QuestType::SailDistance, 100, false, false}});
    EXPECT_EQ(LocalDataHelper::Level(), 2);
    EXPECT_EQ(q.CurrentLevelQuests.Level, 2);
    EXPECT_FLOAT_EQ(QuestManager::LoadQuestProgress(0), 0.0f);
}

}  // namespace
