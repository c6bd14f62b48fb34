/*
 * Checks the weather parts one at a time: emitters that follow the world's speed, objects that
 * keep facing one way, pooled islets and world items, and the reading of Weather.json. The fixture
 * loads the shipped data, registers its prototypes and adds a WorldManager with a known speed
 * range, which the emitter test relies on for its expected positions. The data tests at the end
 * need no scene and call LoadWeatherData directly, on the shipped file or on an altered copy in a
 * temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/DataError.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/framework/ComponentManager.h"
#include "game/framework/PoolableKeyFactory.h"
#include "game/player/Moveable.h"
#include "game/weather/Everfall.h"
#include "game/weather/FaceCamera.h"
#include "game/weather/SeaRider.h"
#include "game/weather/Weather.h"
#include "game/weather/WeatherParticles.h"
#include "game/world/IWeatherEmitter.h"
#include "game/world/WorldManager.h"
#include "tests/game/GameContextFixture.h"

namespace {

using engine::Vector3;
using game::WeatherParticles;

class WeatherTest : public game::testing::GameContextFixture {
protected:
    void SetUp() override {
        data = game::LoadWeatherData(SWELLBOUND_DATA_DIR);
        game::Weather::RegisterPrototypes(data);
        GameContextFixture::SetUp();
        // The speed range of 7 to 24 spans 17, the divisor behind the expected x positions in the
        // emitter test.
        world = &scene.CreateObject("WorldManager")
                     .AddComponentWith<game::WorldManager>([](game::WorldManager& w) {
                         w.Config.MinVelocity = 7.0f;
                         w.Config.MaxVelocity = 24.0f;
                     });
    }

    // An emitter whose particles drift between -3 and 1 along x and fall at 20.
    WeatherParticles& Emitter() {
        engine::GameObject& o = scene.CreateObject("Rain");
        // The particle system is set up before WeatherParticles is added, because the test expects
        // MinVelocity and MaxVelocity to hold its x range as soon as this function returns.
        // PlayOnAwake is off so that the test decides when it plays.
        o.AddComponentWith<engine::ParticleSystem>([](engine::ParticleSystem& p) {
            p.Main.PlayOnAwake = false;
            p.VelocityOverLifetime.Enabled = true;
            p.VelocityOverLifetime.X = engine::MinMaxCurve(-3.0f, 1.0f);
            p.VelocityOverLifetime.Y = engine::MinMaxCurve(-20.0f);
            p.VelocityOverLifetime.Z = engine::MinMaxCurve(2.0f);
        });
        return o.AddComponentWith<WeatherParticles>([](WeatherParticles& w) {
            w.MinVelocityPosition = {0.0f, 10.0f, 30.0f};
            w.MaxVelocityPosition = {20.0f, 10.0f, 30.0f};
        });
    }

    game::WeatherData data;
    game::WorldManager* world = nullptr;
};

TEST_F(WeatherTest, AnEmitterFollowsTheWorldVelocityOnlyWhilePlaying) {
    WeatherParticles& rain = Emitter();
    EXPECT_FLOAT_EQ(rain.MinVelocity, -3.0f);
    EXPECT_FLOAT_EQ(rain.MaxVelocity, 1.0f);
    auto& over = rain.Particles->VelocityOverLifetime;

    // Not playing: untouched, and a theme that starts it later finds the authored velocities.
    rain.SetWorldVelocity(-15.0f);
    EXPECT_FLOAT_EQ(over.X.ConstantMin, -3.0f);
    EXPECT_FLOAT_EQ(over.Z.Constant(), 2.0f);
    EXPECT_EQ(rain.transform().LocalPosition(), Vector3{});
    rain.Particles->Play();
    EXPECT_FLOAT_EQ(over.X.ConstantMax, 1.0f);

    struct Case {
        float velocity;
        float x;  // expected local x: the fraction of the world's speed range, clamped
    };
    // At -15.5 the speed is (15.5 - 7) / 17 = 0.5 of the range, so x is half of 20, which is 10. A
    // speed of 40 clamps to the far end, and a positive velocity clamps to the near end.
    for (Case c : {Case{-15.5f, 10.0f}, Case{-7.0f, 0.0f}, Case{-24.0f, 20.0f}, Case{-40.0f, 20.0f},
                   Case{3.0f, 0.0f}}) {
        // Each call must start again from the authored values and not add to the last result. At
        // -15.5 the constants become -18.5 and -14.5, and the next case, -7, gives -10 and -6.
        rain.SetWorldVelocity(c.velocity);
        // The curve's maximum constant takes the authored minimum, and the other way round.
        EXPECT_FLOAT_EQ(over.X.ConstantMax, -3.0f + c.velocity);
        EXPECT_FLOAT_EQ(over.X.ConstantMin, 1.0f + c.velocity);
        EXPECT_FLOAT_EQ(over.Y.Constant(), -20.0f);
        // The authored z drift of 2 is cleared once the emitter is playing, while the fall speed
        // along y stays as it was.
        EXPECT_FLOAT_EQ(over.Z.Constant(), 0.0f);
        EXPECT_NEAR(rain.transform().LocalPosition().x, c.x, 1e-4f) << c.velocity;
        EXPECT_FLOAT_EQ(rain.transform().LocalPosition().z, 30.0f);
    }
}

// Stands in for a real emitter and keeps every velocity it is given in order, so a test can check
// both the values and the number of calls.
struct EmitterLog : game::IWeatherEmitter {
    std::vector<float> velocities;
    void SetWorldVelocity(float v) override { velocities.push_back(v); }
};

TEST_F(WeatherTest, TheRunControllerTellsRainAndSnowTheWorldVelocity) {
    EmitterLog rain, snow, stars;
    world->RainParticles = &rain;
    world->SnowParticles = &snow;
    world->StarParticles = &stars;
    world->SetVelocity(12.0f);
    world->ModifyVelocity(1.0f);
    // World speeds are positive but reach the emitters negated: 12 arrives as -12, and raising it
    // by 1 sends -13. The stars get no call at all.
    EXPECT_EQ(rain.velocities, (std::vector<float>{-12.0f, -13.0f}));
    EXPECT_EQ(snow.velocities, rain.velocities);
    EXPECT_TRUE(stars.velocities.empty());
}

TEST_F(WeatherTest, AFacingObjectStaysUnrotatedUnderATurningParent) {
    engine::GameObject& camera = scene.CreateObject("Camera");
    // Pitch and roll are set as well as yaw, so the child has to cancel a turn about all three
    // axes.
    camera.transform().SetLocalEulerAngles({11.0f, 30.0f, 5.0f});
    engine::GameObject& child = camera.CreateChild("Snow");
    child.transform().SetLocalPosition({0.0f, 5.0f, 20.0f});
    child.AddComponent<game::FaceCamera>();
    for (float yaw : {30.0f, -70.0f}) {
        camera.transform().SetLocalEulerAngles({11.0f, yaw, 5.0f});
        // The child's rotation is only checked after a frame, which gives FaceCamera the chance to
        // undo the parent's new turn.
        loop.RunFrame(1.0f / 60.0f);
        EXPECT_LT(
            engine::Quaternion::Angle(child.transform().Rotation(), engine::Quaternion::Identity()),
            0.01f);
        // It still rides along with its parent.
        EXPECT_NEAR(
            (child.transform().Position() - camera.transform().TransformPoint({0.0f, 5.0f, 20.0f}))
                .Magnitude(),
            0.0f, 1e-3f);
    }
}

TEST_F(WeatherTest, TheLeafyIsletPlaysItsLeavesEachTimeItLeavesThePool) {
    const int key = game::PoolableKeyFactory::Get(game::EverfallKey);
    auto* islet = game::ComponentManager::Instance->GetPooledComponent<game::Everfall>(key);
    ASSERT_NE(islet->TreeLeaves, nullptr);
    ASSERT_NE(islet->FallingLeaves, nullptr);
    EXPECT_TRUE(islet->TreeLeaves->IsPlaying());
    EXPECT_TRUE(islet->FallingLeaves->IsPlaying());
    // Both systems are stopped by hand before the islet goes back, so if they play after the
    // second take, it is the take that started them.
    islet->TreeLeaves->Stop(true);
    islet->FallingLeaves->Stop(true);
    islet->Deactivate();
    auto* again = game::ComponentManager::Instance->GetPooledComponent<game::Everfall>(key);
    EXPECT_EQ(again, islet);
    EXPECT_TRUE(again->TreeLeaves->IsPlaying());
    EXPECT_TRUE(again->FallingLeaves->IsPlaying());
    loop.RunFor(1.0f);
    // The two counts are added, so particles from either system are enough.
    EXPECT_GT(again->TreeLeaves->ParticleCount() + again->FallingLeaves->ParticleCount(), 0);
}

TEST_F(WeatherTest, EveryWorldItemIsAModelThatScrollsWithTheWorld) {
    // The controller takes its initial velocity on its first frame.
    loop.RunFrame(1.0f / 60.0f);
    world->SetVelocity(10.0f);
    for (const game::WorldItemData& item : data.WorldItems) {
        SCOPED_TRACE(item.Key);
        // Fetched as the shared Poolable base, since the loop handles every kind of item in the
        // same way.
        auto* p = game::ComponentManager::Instance->GetPooledComponent<game::Poolable>(
            game::PoolableKeyFactory::Get(item.Key));
        ASSERT_NE(p->gameObject().GetComponentInChildren<engine::MeshRenderer>(), nullptr);
        ASSERT_NE(p->gameObject().GetComponent<game::Moveable>(), nullptr);
        // SeaRider must be present exactly when the data says the item floats, so a missing one
        // and an extra one both fail.
        EXPECT_EQ(p->gameObject().GetComponent<game::SeaRider>() != nullptr, item.Floats);
        p->transform().SetLocalPosition({30.0f, 0.0f, 10.0f});
        loop.RunFor(0.5f);
        // A speed of 10 for 0.5 s carries the item 5 units toward negative x, from 30 to 25. The
        // tolerance of 0.3 leaves room for one frame more or less, about 0.17 units.
        EXPECT_NEAR(p->transform().Position().x, 25.0f, 0.3f);
        p->Deactivate();
    }
}

// The shipped file with one text replaced, in a folder of its own.
std::filesystem::path Variant(const std::string& from, const std::string& to) {
    std::ifstream in(std::filesystem::path(SWELLBOUND_DATA_DIR) / "Weather.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    // Only the first match is replaced, so the text must be long enough to pick out the intended
    // entry.
    const std::size_t at = s.find(from);
    // EXPECT is used because ASSERT returns without a value, which a function returning a path
    // cannot do. When the text is missing, the copy is written unchanged.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) s.replace(at, from.size(), to);
    auto dir = std::filesystem::temp_directory_path() / "swellbound-weather-data";
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // caller reads it. Every call overwrites the same file, so a variant must be loaded before the
    // next is made.
    std::ofstream(dir / "Weather.json") << s;
    return dir;
}

TEST(WeatherData, TheShippedFileReadsWithEveryWorldItem) {
    game::WeatherData d = game::LoadWeatherData(SWELLBOUND_DATA_DIR);
    // World items are looked up by the prefix "WorldItem." followed by the model name, and a null
    // result means the item is absent.
    for (const char* model : {"Driftwood", "Buoy", "Islet", "Rocks", "Kelp"})
        EXPECT_NE(d.FindWorldItem(std::string("WorldItem.") + model), nullptr) << model;
}

TEST(WeatherData, BadValuesAreRefusedWithTheirField) {
    struct Case {
        const char* from;
        const char* to;
        const char* field;
    };
    // Each row makes one edit and names the field the error must mention. The edits cover numbers
    // out of range, a position, a model listed twice (Islet becomes a second Rocks), an unknown
    // model and an extra field.
    const Case cases[] = {
        {"\"MaxAngle\": 34.0", "\"MaxAngle\": 90.0", "MaxAngle"},
        {"\"MinStrikeInterval\": 2.5", "\"MinStrikeInterval\": 0.0", "MinStrikeInterval"},
        {"\"Position\": [0.0, 82.0, 70.0]", "\"Position\": [0.0, 0.5, 70.0]", "Position"},
        {"{ \"Model\": \"Islet\"", "{ \"Model\": \"Rocks\"", "Model"},
        {"{ \"Model\": \"Kelp\"", "{ \"Model\": \"Whale\"", "Model"},
        {"\"WarmUp\": 2.0", "\"WarmUp\": 2.0, \"Wind\": 3.0", "Wind"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        try {
            game::LoadWeatherData(Variant(c.from, c.to));
            // Reached only when the load did not throw. An exception of another type is not caught
            // here and fails the test through the framework.
            ADD_FAILURE() << "accepted";
        } catch (const engine::DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
    }
}

}  // namespace
