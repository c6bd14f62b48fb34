/*
 * Plays a Ghost through being parked, racing, crashing and drifting away, by running whole frames
 * of a small scene and reading back its place, labels and floating body. The fixture ties the
 * ghost to a world manager, a player body and a social manager that supplies the rivals. A test
 * changes the distance, the player's state or the ghost's place, then steps the loop so that the
 * ghost reacts. The ghost can take on a rival in the first playing step, so rivals and records are
 * set before that step.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Text3D.h"
#include "game/framework/EventManager.h"
#include "game/framework/Events.h"
#include "game/framework/LocalDataHelper.h"
#include "game/ghost/Ghost.h"
#include "game/localization/Localization.h"
#include "game/player/Floatable.h"
#include "game/social/SocialManager.h"
#include "game/ui/RewardText.h"
#include "game/ui/RewardTextSettings.h"
#include "game/world/WorldManager.h"
#include "tests/game/GameContextFixture.h"

namespace {

using engine::Vector3;
using game::Ghost;
using game::Enums::CharacterState;
using game::Enums::GameState;

// Serves as both the fixed delta and the frame length, so the tests count frames as steps: 60 of
// them are 1.2 s, or 12 units at the ghost's speed of 10.
constexpr float kStep = 0.02f;

// The run controller's first run starts 4 s in; each test ends before it.
// A ghost on a flat sea (no waves: the surface is y = 0) whose floating body has no physics, so
// each test places it; the player's raft is a bare floating body whose state the test sets.
class GhostTest : public game::testing::GameContextFixture {
protected:
    void SetUp() override {
        // The key is set before the prototypes are registered from this label, and the ghost's
        // TextKey below is the same key, which links its request to this prototype.
        label.Key = "GhostLabel";
        game::RewardText::RegisterPrototypes(label);
        GameContextFixture::SetUp();
        engine::Time::SetFixedDeltaTime(kStep);
        texts.Me = "YOU";
        texts.Metre = " m";
        texts.NewTopScore = "NEW RECORD!";
        texts.DefeatPlayer = "OVERTAKEN!";
        world = &scene.CreateObject("World").AddComponent<game::WorldManager>();
        player = &scene.CreateObject("Player").AddComponent<game::Floatable>();
        player->CharacterState = CharacterState::Alive;
        social = &scene.CreateObject("Social").AddComponentWith<game::SocialManager>(
            [&](game::SocialManager& m) {
                m.GhostMinScoreDelta = 10;
                m.GhostMaxScoreDelta = 100;
                m.GhostMaxBotScoreDelta = 50;
                // From 0 m Bot A is 40 ahead and Bot B 80; from 41 m Bot B is 39 ahead. With 50
                // set for bots, the two starts lead to different rivals.
                m.GhostData = {{"Bot A", 40, false}, {"Bot B", 80, false}};
                m.Texts = &texts;
            });
        engine::GameObject& object = scene.CreateObject("Ghost");
        engine::Text3D& name = object.CreateChild("Name").AddComponent<engine::Text3D>();
        engine::Text3D& score = object.CreateChild("Score").AddComponent<engine::Text3D>();
        body = &object.AddComponent<game::Floatable>();
        ghost = &object.AddComponentWith<Ghost>([&](Ghost& g) {
            g.Velocity = 10.0f;
            g.PlayerDefeatVelocity = 3.0f;
            g.DeadPosition = {-100.0f, -50.0f, 0.0f};
            g.SpawnPosition = {20.0f, 7.0f, 0.0f};
            g.EndPosition = 2.0f;
            g.CrashDuration = 0.5f;
            g.TextKey = label.Key;
            g.Floatable = body;
            g.PlayerText = &name;
            g.ScoreText = &score;
            g.Character = player;
            g.Social = social;
            g.Texts = &texts;
        });
        // The first frame, before any run plays.
        loop.RunFrame(kStep);
        // Set after the first frame, so the ghost is still parked when a test body begins and the
        // test's own first step brings it in.
        world->GameState = GameState::Playing;
    }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) loop.RunFrame(kStep);
    }
    CharacterState State() const { return body->CharacterState; }
    Vector3 Position() const { return ghost->transform().LocalPosition(); }
    void Place(float x, float y) { ghost->transform().SetLocalPosition({x, y, 0.0f}); }
    // The text of the floating label now showing, or empty.
    std::string ShownLabel() const {
        // Inactive objects and empty texts count as not shown. The first match is returned, so
        // this suits a scene with one label showing at a time.
        for (const auto& o : scene.Objects())
            if (auto* r = o->GetComponent<game::RewardText>())
                if (o->ActiveSelf() && r->FloatingText && !r->FloatingText->GetText().empty())
                    return r->FloatingText->GetText();
        return {};
    }

    game::RewardTextSettings label;
    // The social manager and the ghost hold its address, so it is a member and not a local of
    // SetUp.
    game::Localization texts;
    game::WorldManager* world = nullptr;
    game::Floatable* player = nullptr;
    game::SocialManager* social = nullptr;
    game::Floatable* body = nullptr;
    Ghost* ghost = nullptr;
};

// Neither refusal may stick: once a rival exists and the run plays, a single step is enough to
// bring the ghost in.
TEST_F(GhostTest, StaysParkedWithNoGhostToRaceOrNoRunPlayingAndAsksAgainEveryStep) {
    social->GhostData.clear();
    Steps(5);
    EXPECT_EQ(State(), CharacterState::Dead);
    EXPECT_EQ(Position(), (Vector3{-100.0f, -50.0f, 0.0f}));
    EXPECT_TRUE(body->Disable);

    social->GhostData = {{"Bot A", 40, false}};
    world->GameState = GameState::GameOver;
    Steps(3);
    EXPECT_EQ(State(), CharacterState::Dead);
    world->GameState = GameState::Playing;
    Steps(1);
    EXPECT_EQ(State(), CharacterState::Alive);
}

TEST_F(GhostTest, RidesAheadWithItsNameAndDistanceAndIsPulledBackAsThePlayerNears) {
    Steps(1);
    ASSERT_EQ(State(), CharacterState::Alive);
    EXPECT_FALSE(body->Disable);
    // Spawned at its spawn x on the surface there.
    EXPECT_NEAR(Position().x, 20.0f, 1e-4f);
    // The spawn position has y = 7, yet the ghost starts at 0: the height comes from the water,
    // not from the setting.
    EXPECT_NEAR(Position().y, 0.0f, 1e-4f);
    EXPECT_EQ(ghost->PlayerText->GetText(), "Bot A");
    EXPECT_EQ(ghost->ScoreText->GetText(), "40 m");
    EXPECT_FLOAT_EQ(ghost->StartScore, 0.0f);
    EXPECT_FLOAT_EQ(ghost->TargetScore, 40.0f);

    // Half-way to its distance its target is half-way to the end: it falls back at its speed and
    // stops there.
    world->SetDistance(20.0f);
    Steps(1);
    EXPECT_NEAR(Position().x, 20.0f - 10.0f * kStep, 1e-4f);
    Steps(60);
    EXPECT_NEAR(Position().x, 11.0f, 1e-4f);
    // It never moves forward on its own.
    world->SetDistance(10.0f);
    // At 10 m the target would be 15.5, ahead of where the ghost is, so it has to stay at 11.
    Steps(10);
    EXPECT_NEAR(Position().x, 11.0f, 1e-4f);
    world->SetDistance(40.0f);
    Steps(60);
    EXPECT_NEAR(Position().x, 2.0f, 1e-4f);
    // Drawing level at exactly 40 m does not count as passing; the tests that expect a crash go
    // one metre further.
    EXPECT_EQ(State(), CharacterState::Alive);
}

TEST_F(GhostTest, APassedGhostCrashesOnlyNearTheSurfaceThenTheNextOneComes) {
    Steps(1);
    ASSERT_EQ(State(), CharacterState::Alive);
    world->SetDistance(41.0f);
    // The height stays as placed because the body has no physics. 2.5 is too high for a crash and
    // 1.9 below is low enough, so the limit lies between them.
    Place(5.0f, 2.5f);
    Steps(3);
    EXPECT_EQ(State(), CharacterState::Alive);
    // Passed, it no longer follows the player in.
    EXPECT_NEAR(Position().x, 5.0f, 1e-4f);

    Place(5.0f, 1.9f);
    Steps(1);
    EXPECT_EQ(State(), CharacterState::Crashed);
    EXPECT_TRUE(body->Disable);
    EXPECT_EQ(ghost->PlayerText->GetText(), "");
    EXPECT_EQ(ghost->ScoreText->GetText(), "");
    EXPECT_EQ(ShownLabel(), "OVERTAKEN!");

    // Parked after its crash duration (0.5 s), within a step or two.
    int steps = 0;
    // The cap of 40 steps ends the loop even if the ghost never leaves the crashed state; the
    // upper bound below then fails.
    while (State() == CharacterState::Crashed && steps < 40) {
        Steps(1);
        ++steps;
    }
    // 0.5 s / 0.02 s is 25 steps; the margin takes up rounding and the step in which the time is
    // noticed.
    EXPECT_GE(steps, 24);
    EXPECT_LE(steps, 27);
    EXPECT_EQ(State(), CharacterState::Dead);
    EXPECT_EQ(Position(), (Vector3{-100.0f, -50.0f, 0.0f}));
    // The next ghost to beat from 41 m.
    Steps(1);
    ASSERT_EQ(State(), CharacterState::Alive);
    EXPECT_EQ(ghost->PlayerText->GetText(), "Bot B");
    // The race is measured from where the player is now, so progress towards Bot B at 80 m starts
    // from zero at 41 m.
    EXPECT_FLOAT_EQ(ghost->StartScore, 41.0f);
}

TEST_F(GhostTest, ThePlayersOwnRecordCrashesWithTheNewRecordLabel) {
    // Stored before the first step, when the ghost picks its rival. The record at 80 m is taken
    // although Bot A at 40 m is nearer.
    game::LocalDataHelper::SetFurthestDistance(80);
    Steps(1);
    ASSERT_EQ(State(), CharacterState::Alive);
    EXPECT_EQ(ghost->PlayerText->GetText(), "YOU");
    EXPECT_EQ(ghost->ScoreText->GetText(), "80 m");
    // No placing is needed here: the ghost still rides at y = 0, so passing it by a metre makes it
    // crash in the next step.
    world->SetDistance(81.0f);
    Steps(1);
    EXPECT_EQ(State(), CharacterState::Crashed);
    EXPECT_EQ(ShownLabel(), "NEW RECORD!");
}

TEST_F(GhostTest, DriftsAwayWhileThePlayerIsDownUntilTheCleanUpParksIt) {
    Steps(1);
    ASSERT_EQ(State(), CharacterState::Alive);
    player->CharacterState = CharacterState::Crashed;
    Steps(10);
    // Ten steps at 3 units/s add 0.6, so it ends at 20.6, moving ahead instead of falling back.
    EXPECT_NEAR(Position().x, 20.0f + 3.0f * 10 * kStep, 1e-3f);

    game::EventManager::Global()->Fire(game::Events::Game::Cleanup);
    // No frame runs after the event, so the parking has to happen inside the handler itself.
    EXPECT_EQ(State(), CharacterState::Dead);
    EXPECT_TRUE(body->Disable);
    EXPECT_EQ(Position(), (Vector3{-100.0f, -50.0f, 0.0f}));
    EXPECT_EQ(ghost->PlayerText->GetText(), "");
}

}  // namespace
