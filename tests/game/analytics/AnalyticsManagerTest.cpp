/*
 * Drives the analytics manager through the global event bus and reads back the records it wrote,
 * so the tests compare whole JSON lines. The fixture stores known bests, a level and quest values,
 * adds a world and a HUD, and opens a sink on a temporary file. A test then makes a manager, fires
 * game events and parses the file with Sent(). Expected values start from kCommon, and With() adds
 * the fields of one event, so the numbers stored in SetUp and those in kCommon have to change
 * together. The JSON type keeps the order of its keys, so a comparison covers field order too.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/analytics/AnalyticsManager.h"
#include "game/framework/CachedPrefs.h"
#include "game/framework/EventManager.h"
#include "game/framework/LocalDataHelper.h"
#include "game/hud/GameLayer.h"
#include "game/hud/GameLayerView.h"
#include "game/world/MilestoneAsset.h"
#include "game/world/WorldManager.h"
#include "tests/game/GameContextFixture.h"

namespace {

namespace fs = std::filesystem;
namespace Events = game::Events;
using game::AnalyticsManager;
using game::LocalDataHelper;
using Json = nlohmann::ordered_json;

class AnalyticsManagerTest : public game::testing::GameContextFixture {
protected:
    void SetUp() override {
        GameContextFixture::SetUp();
        // The process id and the test name keep the path apart from that of any other test running
        // at the same time.
        file = fs::temp_directory_path() /
               ("swellbound-events-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".jsonl");
        // Lines left by an aborted run that had the same process id must not be counted by Sent().
        fs::remove(file);
        std::string error;
        ASSERT_TRUE(sink.Open(file.string(), error)) << error;
        LocalDataHelper::SetFurthestDistance(812);
        LocalDataHelper::SetTopScore(4021);
        LocalDataHelper::SetLevel(3);
        LocalDataHelper::SetQuestProgress1(3.5f);
        LocalDataHelper::SetQuestProgress2(0.0f);
        // 12.999 is 1299.9 hundredths: truncation gives the expected 1299, while rounding would
        // give 1300.
        LocalDataHelper::SetQuestProgress3(12.999f);
        // A factor other than one makes a missing conversion from points to metres show up in the
        // expected distances.
        world = &scene.CreateObject("World").AddComponentWith<game::WorldManager>(
            [](game::WorldManager& w) { w.MetersPerPoint = 2.5f; });
        hud = &game::CreateGameLayer(scene, game::GameLayerSettings{});
    }
    void TearDown() override { fs::remove(file); }

    // Passing false still connects the sink, so an empty file then comes from the flag and not
    // from a missing destination.
    AnalyticsManager& MakeManager(bool enable = true) {
        return scene.CreateObject("Analytics")
            .AddComponentWith<AnalyticsManager>([&](AnalyticsManager& a) {
                a.EnableAnalytics = enable;
                a.Sink = &sink;
            });
    }
    // Reads the file from its start at each call, so the result covers all records since SetUp.
    // The sink is still open at that point, so a record has to be in the file by the time the
    // firing call returns. A malformed line makes the parser throw, which fails the test.
    std::vector<Json> Sent() const {
        std::vector<Json> lines;
        std::ifstream in(file);
        std::string text;
        while (std::getline(in, text)) lines.push_back(Json::parse(text));
        return lines;
    }
    static void Fire(int id, const game::Payload& data = {}) {
        game::EventManager::Global()->Fire(id, data);
    }

    fs::path file;
    engine::AnalyticsSink sink;
    // Borrowed from the scene, like the HUD below; both are set again by each SetUp.
    game::WorldManager* world = nullptr;
    game::GameLayer* hud = nullptr;
};

// The common values, in their order: the stored bests, the level and the quest values in
// hundredths, truncated.
const Json kCommon =
    Json::parse(R"({"FurthestDistance":812,"TopScore":4021,"Level":3,"QuestProgress1":350,)"
                R"("QuestProgress2":0,"QuestProgress3":1299})");

// Assigning to a key that exists replaces its value in place, and a new key goes to the end, so
// extra fields follow the common ones in the order given.
Json With(std::initializer_list<std::pair<const char*, Json>> extra) {
    Json values = kCommon;
    for (const auto& [key, value] : extra) values[key] = value;
    return values;
}

TEST_F(AnalyticsManagerTest, RunStartsAreRestartsWithoutACheckpointAndContinuesWithOne) {
    MakeManager();
    game::MilestoneAsset lighthouse;
    // The quotes inside the name have to be escaped in the output; written raw they would break
    // the JSON line and the parse in Sent().
    lighthouse.Name = "Lighthouse \"Point\"";
    lighthouse.StartDistance = 150.3f;
    Fire(Events::Game::Start);
    // The cast hands over a pointer to const; a plain &lighthouse would have a different type.
    Fire(Events::Game::Start, static_cast<const game::MilestoneAsset*>(&lighthouse));
    Fire(Events::Game::Retry);
    Fire(Events::Game::Retry, static_cast<const game::MilestoneAsset*>(&lighthouse));

    const auto events = Sent();
    ASSERT_EQ(events.size(), 4u);
    const Json restart = Json{{"event", "Restart"}, {"values", kCommon}};
    // 150.3 points at 2.5 metres each: 375 whole metres.
    const Json resume =
        Json{{"event", "Continue"},
             {"values", With({{"Checkpoint", "Lighthouse \"Point\""}, {"StartDistance", 375}})}};
    for (std::size_t i = 0; i < events.size(); ++i) {
        // Works on a copy, because the time differs from run to run and has to go before the
        // comparison, while the failure message still prints the full record.
        Json e = events[i];
        e.erase("time");
        // Even indexes are the events fired without a checkpoint, odd ones those with it. Start
        // and Retry must give the same record.
        EXPECT_EQ(e, i % 2 == 0 ? restart : resume) << i << ": " << events[i].dump();
    }
}

TEST_F(AnalyticsManagerTest, GameOverAddsTheDefeatTheDistanceAndTheScore) {
    MakeManager();
    // 120.9 points at 2.5 metres each are 302.25 metres, sent as 302. The 977.8 spirit points
    // below are cut to 977, where rounding would give 978.
    world->SetDistance(120.9f);
    hud->SpiritPoints = 977.8f;
    Fire(Events::Game::GameOver, game::Enums::DefeatReason::Drown);

    const auto events = Sent();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["event"], "GameOver");
    EXPECT_EQ(events[0]["values"],
              With({{"DefeatReason", "Drown"}, {"Distance", 302}, {"Score", 977}}));
}

TEST_F(AnalyticsManagerTest, ReviewEventsCarryTheCommonValuesAlone) {
    AnalyticsManager& analytics = MakeManager();
    // These go straight to the manager and not over the event bus. The comparison below is with
    // the whole object, so an extra field would fail it.
    for (const char* name : {game::Constants::AnalyticsEvents::PromptReview,
                             game::Constants::AnalyticsEvents::AcceptReview,
                             game::Constants::AnalyticsEvents::RejectReview})
        analytics.PrepareAndFire(name);
    const auto events = Sent();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["event"], "PromptReview");
    EXPECT_EQ(events[1]["event"], "AcceptReview");
    EXPECT_EQ(events[2]["event"], "RejectReview");
    for (const Json& e : events) EXPECT_EQ(e["values"], kCommon);
}

// The player's switch: on in a fresh store, kept when flipped, and while off nothing at all goes
// out.
TEST_F(AnalyticsManagerTest, SwitchedOffNothingIsSent) {
    EXPECT_TRUE(AnalyticsManager::IsOn());
    AnalyticsManager& analytics = MakeManager();
    // Toggle() returns the new state, not the one before.
    EXPECT_FALSE(AnalyticsManager::Toggle());
    // With the cached values dropped, the next check shows that the switch was stored and not just
    // remembered in memory.
    game::CachedPrefs::ClearCaches();
    EXPECT_FALSE(AnalyticsManager::IsOn());
    Fire(Events::Game::Start);
    Fire(Events::Game::GameOver, game::Enums::DefeatReason::Whale);
    analytics.PrepareAndFire("PromptReview");
    EXPECT_TRUE(Sent().empty());

    EXPECT_TRUE(AnalyticsManager::Toggle());
    Fire(Events::Game::Retry);
    // Exactly one record: the events fired while the switch was off are lost, not held back and
    // sent later.
    EXPECT_EQ(Sent().size(), 1u);
}

// The player's switch stays on here, so the component's own flag alone has to keep the events
// back.
TEST_F(AnalyticsManagerTest, WithoutEnableAnalyticsNoRunEventIsSent) {
    MakeManager(false);
    Fire(Events::Game::Start);
    Fire(Events::Game::Retry);
    Fire(Events::Game::GameOver, game::Enums::DefeatReason::Whale);
    EXPECT_TRUE(Sent().empty());
}

}  // namespace
