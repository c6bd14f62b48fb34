/*
 * Tests a flag built as a chain of jointed bodies: how it streams from its pole, turns against the
 * sail, takes wind and gusts, grows with the level and loads its data. The fixture builds raft,
 * sail pivot and pole as parent and child, then has FlagModel create the segments from the shipped
 * values. Frames runs the whole loop, so physics moves the cloth, while direct OnFixedStep calls
 * single out what one step of the flag adds. The scale test sets up its own scene, and the data
 * test needs none.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/data/DataError.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"
#include "game/framework/LocalDataHelper.h"
#include "game/player/Flag.h"
#include "game/player/FlagData.h"
#include "game/player/FlagModel.h"
#include "game/player/Floatable.h"
#include "tests/game/GameContextFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::Vector3;

const fs::path kShipped = SWELLBOUND_SOURCE_DATA_DIR;

// A quest catalogue of ten levels.
class TenLevelFlag : public game::Flag {
public:
    // With ten levels, each one adds a tenth of the way from MinScale to MaxScale.
    int LevelCount() const override { return 10; }
};

// A raft stand-in: a floating body with a sail pivot, and the flag on its mast built from the
// shipped values.
class FlagTest : public game::testing::GameContextFixture {
protected:
    void SetUp() override {
        GameContextFixture::SetUp();
        data = game::LoadFlagData(kShipped);
        raft = &scene.CreateObject("Raft");
        raft->transform().SetPosition({0.0f, 1.0f, 0.0f});
        character = &raft->AddComponent<game::Floatable>();
        character->Disable = true;
        pivot = &raft->CreateChild("SailPivot");
        pole = &pivot->CreateChild("FlagScale");
        // With the raft at height 1, this puts the pole at height 4.
        pole->transform().SetLocalPosition({0.0f, 3.0f, 0.0f});
        // A root object beside the raft, so whatever is placed under it does not inherit the
        // raft's movement.
        bodies = &scene.CreateObject("FlagBodies");
        flag = &game::FlagModel::Create(*raft, *pole, *bodies, data);
        flag->Character = character;
        flag->SailPivot = &pivot->transform();
    }
    void Frames(int count) {
        // Sixty frames make a second, so 180 frames give the cloth three seconds to settle.
        for (int i = 0; i < count; ++i) loop.RunFrame(1.0f / 60.0f);
    }
    game::FlagData data;
    engine::GameObject* raft = nullptr;
    game::Floatable* character = nullptr;
    engine::GameObject* pivot = nullptr;
    engine::GameObject* pole = nullptr;
    engine::GameObject* bodies = nullptr;
    game::Flag* flag = nullptr;
};

TEST_F(FlagTest, TheChainStreamsBehindThePoleAndFollowsTheRaftUp) {
    ASSERT_EQ(flag->FlagBodies.size(), static_cast<std::size_t>(data.Segments));
    Frames(180);
    const Vector3 top = pole->transform().Position();
    // Starting from the pole makes the first segment prove that it trails too. The wind blows
    // towards negative x, so x must fall from body to body.
    float previousX = top.x;
    for (engine::Rigidbody2D* b : flag->FlagBodies) {
        Vector3 p = b->transform().Position();
        EXPECT_LT(p.x, previousX) << "each segment trails the one before it";
        previousX = p.x;
        auto* link = b->gameObject().GetComponent<engine::DistanceJoint2D>();
        // Measures from the body to the point its joint holds on to, which must stay one segment
        // length away however the wind pulls.
        float length = (b->Position() - link->ConnectedPosition()).Magnitude();
        EXPECT_NEAR(length, data.SegmentLength, 0.02f);
    }
    // The wind outweighs the cloth: the tip flies well out, not hanging below the pole.
    Vector3 tip = flag->FlagBodies.back()->transform().Position();
    EXPECT_LT(tip.x, top.x - 0.6f * data.SegmentLength * static_cast<float>(data.Segments));
    EXPECT_GT(tip.y, top.y - 0.5f);

    // Lifts the pole from 4 to 7. A tip above 5.5 is higher than the old pole, with 1.5 left for
    // sag and lag.
    raft->transform().SetPosition({0.0f, 4.0f, 0.0f});
    Frames(120);
    EXPECT_GT(flag->FlagBodies.back()->transform().Position().y, 5.5f);
}

TEST_F(FlagTest, TheFlagTurnsAgainstTheSailAndTheGlideBoostsTheWind) {
    // The pole hangs under the pivot, so it must turn by -30 locally to undo the sail's 30.
    pivot->transform().SetLocalEulerAngles({30.0f, 0.0f, 0.0f});
    flag->ConstantForce = {-0.5f, 0.1f, 0.0f};
    // An empty random range makes the gust equal ConstantForce, so the added force can be compared
    // exactly.
    flag->MinRandomForce = flag->MaxRandomForce = {0.0f, 0.0f, 0.0f};
    flag->ForceChangeInterval = 0.0f;
    // With an interval of 0, a last change in the past makes the next step renew the force.
    flag->LastForceChange = -1.0f;
    struct Case {
        float gravityFactor;
        float k;
    };
    for (Case c : {Case{1.0f, 1.0f}, Case{0.4f, data.GlideForceBoost}}) {
        SCOPED_TRACE(c.gravityFactor);
        character->GravityFactor = c.gravityFactor;
        // No frame runs between the cases, so the clock stands still. Without this reset the first
        // case's change would have the same time as the second step, and the new force might not
        // be taken up.
        flag->LastForceChange = -1.0f;
        std::vector<engine::Vector2> before;
        // Pending forces pile up because no physics step uses them up here. Taking the difference
        // leaves what this one step added.
        for (engine::Rigidbody2D* b : flag->FlagBodies) before.push_back(b->PendingForce());
        flag->OnFixedStep();
        EXPECT_NEAR(engine::Quaternion::Angle(pole->transform().LocalRotation(),
                                              engine::Quaternion::Euler(-30.0f, 0.0f, 0.0f)),
                    0.0f, 0.1f);
        for (std::size_t i = 0; i < flag->FlagBodies.size(); ++i) {
            engine::Vector2 added = flag->FlagBodies[i]->PendingForce() - before[i];
            EXPECT_NEAR(added.x, -0.5f * c.k, 1e-5f);
            EXPECT_NEAR(added.y, 0.1f * c.k, 1e-5f);
        }
    }
}

TEST_F(FlagTest, GustsChangeOnlyAfterTheirIntervalWithinTheirRange) {
    flag->ForceChangeInterval = 0.5f;
    Frames(2);
    const Vector3 first = flag->Force;
    EXPECT_EQ(first, data.ConstantForce) << "the steady wind blows before the first gust";
    float changedAt = flag->LastForceChange;
    // Some 22 frames have run by the end of this, about 0.37 seconds, so the 0.5-second interval
    // is not yet over.
    Frames(20);
    EXPECT_EQ(flag->Force, first);
    int changes = 0;
    Vector3 last = first;
    // Four seconds leave room for about seven gusts, and the test asks for six. Going frame by
    // frame lets it date each change.
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        if (!(flag->Force == last)) {
            ++changes;
            EXPECT_GT(flag->LastForceChange - changedAt, 0.5f);
            changedAt = flag->LastForceChange;
            last = flag->Force;
        }
        for (float axis : {0, 1}) {
            // The bounds are the steady wind plus the random range on that axis. They are also
            // checked before the first gust, so the range has to include zero.
            float lo = axis == 0 ? data.ConstantForce.x + data.MinRandomForce.x
                                 : data.ConstantForce.y + data.MinRandomForce.y;
            float hi = axis == 0 ? data.ConstantForce.x + data.MaxRandomForce.x
                                 : data.ConstantForce.y + data.MaxRandomForce.y;
            float v = axis == 0 ? flag->Force.x : flag->Force.y;
            EXPECT_GE(v, lo - 1e-5f);
            EXPECT_LE(v, hi + 1e-5f);
        }
    }
    EXPECT_GE(changes, 6);
}

TEST(FlagScale, GrowsWithTheLevelAtItsSpeedAndIgnoresSmallDifferences) {
    engine::Scene scene;
    engine::FrameLoop loop{scene};
    game::testing::StartContext(scene);
    engine::GameObject& o = scene.CreateObject("Flag");
    engine::GameObject& segment = scene.CreateObject("Segment");
    auto& body = segment.AddComponent<engine::Rigidbody2D>();
    body.IsKinematic = true;
    auto& flag = o.AddComponentWith<TenLevelFlag>([&](TenLevelFlag& f) {
        f.MinScale = {1.0f, 1.0f, 1.0f};
        f.MaxScale = {1.8f, 1.0f, 1.0f};
        f.ScaleSpeed = 0.5f;
        f.FlagBodies = {&body};
    });
    const float dt = engine::Time::FixedDeltaTime();
    auto steps = [&](float seconds) {
        // Rounding keeps a quotient just under a whole number from losing a step.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / dt)); ++i) flag.OnFixedStep();
    };
    struct Case {
        int level;
        float after;     // seconds of fixed steps
        float expected;  // the x scale
    };
    // Level 1 of 10 asks for 0.08 more: too little to apply. Level 5 grows at 0.5 per second and
    // stops within 0.1 of its target; a level past the last only clamps.
    const Case cases[] = {
        {1, 1.0f, 1.0f}, {5, 0.4f, 1.2f}, {5, 2.0f, 1.305f}, {20, 0.8f, 1.705f}, {20, 2.0f, 1.705f},
    };
    // The cases build on each other, as the scale carries over. Level 5 aims at 1 + 0.8 * 5 / 10 =
    // 1.4: 0.4 seconds at 0.5 reach 1.2, and two more seconds stop near 1.3. Level 20 counts as 10
    // and aims at 1.8, so growth ends near 1.7.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        game::LocalDataHelper::SetLevel(c.level);
        steps(c.after);
        EXPECT_NEAR(flag.CurrentScale.x, c.expected, 0.006f);
        EXPECT_NEAR(segment.transform().LocalScale().x, c.expected, 0.006f);
        EXPECT_FLOAT_EQ(segment.transform().LocalScale().y, 1.0f);
    }
    // GetScale gives the target for the stored level, so it reads 1.8 while CurrentScale rests
    // near 1.7. It follows a new level at once, without a step.
    EXPECT_EQ(flag.GetScale(), (Vector3{1.8f, 1.0f, 1.0f}));
    game::LocalDataHelper::SetLevel(0);
    EXPECT_EQ(flag.GetScale(), (Vector3{1.0f, 1.0f, 1.0f}));
}

TEST(FlagData, ReadsTheShippedFlagAndRejectsBadValues) {
    game::FlagData shipped = game::LoadFlagData(kShipped);
    EXPECT_GT(shipped.MaxScale.x, shipped.MinScale.x);

    // The process id keeps test processes that run side by side out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("flag-data-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    nlohmann::ordered_json original;
    std::ifstream(kShipped / "Flag.json") >> original;
    struct Case {
        const char* field;
        nlohmann::ordered_json value;
    };
    const Case cases[] = {
        {"MinScale", {0.0, 1.0, 1.0}}, {"Segments", 0},           {"SegmentMass", 0.0},
        {"FieldColor", "yellow"},      {"GlideForceBoost", -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // Starts from the intact record every time, so the changed field is the only thing that
        // can be rejected.
        nlohmann::ordered_json j = original;
        j[c.field] = c.value;
        // The temporary stream closes at the end of the statement, so the file is complete before
        // it is loaded.
        std::ofstream(dir / "Flag.json") << j.dump(2);
        try {
            game::LoadFlagData(dir);
            ADD_FAILURE() << "accepted";
        } catch (const engine::DataError& e) {
            std::string what = e.what();
            // The message must give the file as data/Flag.json, although it was read from the
            // scratch folder.
            EXPECT_NE(what.find("data/Flag.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.field), std::string::npos) << what;
        }
    }
    fs::remove_all(dir);
}

}  // namespace
