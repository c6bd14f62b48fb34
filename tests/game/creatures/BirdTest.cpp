#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/creatures/Bird.h"
#include "game/creatures/CreatureData.h"
#include "game/framework/KeyedPoolable.h"
#include "game/ocean/WaveManager.h"
#include "tests/game/creatures/CreatureTestSupport.h"

namespace {

using creature_test::CreatureSea;
using engine::Vector3;
using game::Bird;

constexpr float kDt = 0.02f;

// A bird on the designers' flight record over a flat sea; a wave and an iceberg when a test adds
// them.
class BirdTest : public CreatureSea {
protected:
    void SetUp() override {
        CreatureSea::SetUp();
        waves = &scene.CreateObject("Waves").AddComponent<game::WaveManager>();
        bird = &scene.CreateObject("Bird").AddComponentWith<Bird>([](Bird& b) {
            b.SetUniqueKey("Bird");
            game::ApplyBirdFlight(game::LoadCreatureData(SWELLBOUND_DATA_DIR).Flight, b);
            b.MinHeight = 1.0f;
            b.WaveClearance = 1.5f;
        });
    }
    void AddWave(float peakX, float height, float width) {
        game::WaveData w;
        w.WavePeakPosition = {peakX, 0.0f, 0.0f};
        w.WaveDimension = {width, height, 20.0f};
        waves->AddWave(w);
    }
    void AddIceberg(float x, Vector3 scale) {
        engine::GameObject& o = scene.CreateObject("Iceberg");
        auto& p = o.AddComponentWith<game::KeyedPoolable>(
            [this](game::KeyedPoolable& k) { k.SetUniqueKey(world->IcebergKey); });
        o.transform().SetLocalPosition({x, 0.0f, 0.0f});
        o.transform().SetLocalScale(scale);
        world->TrackObject(&p);
    }
    // Flies for `seconds` and returns the lowest height over the last `tail` seconds.
    float Fly(float seconds, float tail) {
        float lowest = 1.0e9f;
        const int steps = static_cast<int>(seconds / kDt);
        const int from = static_cast<int>((seconds - tail) / kDt);
        for (int i = 0; i < steps; ++i) {
            bird->Fly(kDt);
            EXPECT_GE(bird->Velocity, bird->MinVelocity);
            EXPECT_LE(bird->Velocity, bird->MaxVelocity);
            if (i >= from) lowest = std::min(lowest, bird->transform().LocalPosition().y);
        }
        return lowest;
    }

    game::WaveManager* waves = nullptr;
    Bird* bird = nullptr;
};

// The bird settles at its clearance above the higher of the sea under it and the sea (or an
// iceberg's top, half its height) at its lookahead point; an iceberg counts only while the
// lookahead point is within its width, both edges included.
TEST_F(BirdTest, KeepsItsClearanceAboveTheWavesAndAnIcebergAhead) {
    struct Case {
        const char* name;
        float waveHeight;  // a crest right under the lookahead point; 0 for a flat sea
        float icebergX;    // 0 for none
        float height;      // where it settles
    };
    const float ahead = 2.5f;
    const Case cases[] = {
        {"flat sea", 0.0f, 0.0f, 1.5f},
        {"crest ahead", 2.0f, 0.0f, 3.5f},
        {"iceberg ahead", 0.0f, ahead, 4.5f},
        {"iceberg's far edge at the lookahead", 0.0f, ahead + 2.0f, 4.5f},
        {"iceberg beyond the lookahead", 0.0f, ahead + 2.1f, 1.5f},
        {"iceberg above a lower crest", 2.0f, ahead, 4.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FLOAT_EQ(bird->Lookahead, ahead);
        // A fresh sea for each case: the newest spawner is the one the bird reads.
        waves = &scene.CreateObject("Waves").AddComponent<game::WaveManager>();
        if (c.waveHeight > 0.0f) AddWave(ahead, c.waveHeight, 8.0f);
        if (c.icebergX != 0.0f) AddIceberg(c.icebergX, {4.0f, 6.0f, 4.0f});
        bird->transform().SetLocalPosition({});
        bird->Velocity = bird->BodyAngle = 0.0f;
        const float lowest = Fly(10.0f, 2.0f);
        EXPECT_NEAR(bird->transform().LocalPosition().y, c.height, 0.05f);
        EXPECT_GE(lowest, c.height - 0.05f);
        world->TrackedObjects.clear();
    }
}

TEST_F(BirdTest, TurnsTowardsItsClimbOrDiveAngleAtTheRotationSpeed) {
    bird->transform().SetLocalPosition({0.0f, 10.0f, 0.0f});
    bird->Velocity = bird->MaxVelocity;
    bird->Fly(kDt);
    // High above its clearance it slows its climb, and turns no faster than allowed.
    EXPECT_FLOAT_EQ(bird->Velocity, bird->MaxVelocity + bird->ClimbDecceleration * kDt);
    EXPECT_FLOAT_EQ(bird->BodyAngle, bird->RotationSpeed * kDt);
    EXPECT_FLOAT_EQ(bird->transform().LocalPosition().y, 10.0f + bird->Velocity * kDt);

    bird->RotationSpeed = 1.0e4f;
    bird->Velocity = bird->MinVelocity;
    bird->Fly(kDt);
    // Within one step's turn it takes the angle exactly: full dive is MaxAngle.
    EXPECT_FLOAT_EQ(bird->BodyAngle, bird->MaxAngle);
    EXPECT_NEAR(bird->transform().LocalRotation().EulerAngles().z, 360.0f + bird->MaxAngle, 0.01f);
}

}  // namespace
