/*
 * Steps a Lightning component through the frame loop and checks when its bolts fall, how their
 * segments chain downward, how they fade back into their pool, and that a bolt plays one thunder
 * sound. The fixture registers the pooled prototypes, then builds one Lightning object with limits
 * the tests can compare against. Timing tests switch the strike routine on with SetEnabled and let
 * time pass, while the others call BuildBolt directly. Both then look at Arcs, which holds the
 * segments of the current bolt and is empty once the bolt has faded.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/audio/Sound.h"
#include "game/framework/ComponentManager.h"
#include "game/framework/PoolableKeyFactory.h"
#include "game/weather/Lightning.h"
#include "game/weather/LightningArc.h"
#include "game/weather/Weather.h"
#include "tests/game/GameContextFixture.h"

namespace {

using game::Lightning;
using game::LightningArc;

// The prototype, the Sound's unique key and the lightning's SoundKey all use this one string, so
// the sound test can find the same pool through PoolableKeyFactory.
constexpr const char* kThunderKey = "TestThunder";

class LightningTest : public game::testing::GameContextFixture {
protected:
    void SetUp() override {
        game::WeatherData data = game::LoadWeatherData(SWELLBOUND_DATA_DIR);
        game::Weather::RegisterPrototypes(data);
        engine::Templates::Register(game::ComponentManager::PrototypeFolder, kThunderKey,
                                    [](engine::GameObject& o) {
                                        o.AddComponent<engine::AudioSource>();
                                        o.AddComponentWith<game::Sound>([](game::Sound& s) {
                                            s.PoolableType = game::PoolableType::Keyed;
                                            s.SetUniqueKey(kThunderKey);
                                        });
                                    });
        GameContextFixture::SetUp();
        engine::GameObject& o = scene.CreateObject("Lightning");
        o.transform().SetLocalPosition({0.0f, 40.0f, 60.0f});
        lightning = &o.AddComponentWith<Lightning>([&](Lightning& l) {
            l.LightningArcKey = game::LightningArcKey;
            l.MaxAngle = 30.0f;
            l.ArcLengthPerScale = 5.0f;
            l.MinArcScale = 0.5f;
            l.MaxArcScale = 1.5f;
            l.MinX = -10.0f;
            l.MaxX = 10.0f;
            l.EndHeight = 2.0f;
            l.ArcDuration = 0.4f;
            // Equal bounds leave a single possible interval, which makes the strike times
            // predictable.
            l.MinStrikeInterval = l.MaxStrikeInterval = 1.2f;
            l.SoundKey = kThunderKey;
            l.ThunderSounds = {&clip};
        });
        // One frame passes before a test body begins, so the arc pool is already filled when a
        // test first measures it.
        loop.RunFrame(1.0f / 60.0f);
    }

    // Refers to the live pool, so its size grows if a bolt has to create more segments. The pool
    // must already exist, because the pointer is dereferenced here.
    const std::vector<game::Poolable*>& ArcPool() const {
        return *game::ComponentManager::Instance->Pool(
            game::PoolableKeyFactory::Get(game::LightningArcKey));
    }

    // ThunderSounds holds this member's address, which lets the sound test identify the clip by
    // pointer.
    engine::AudioClip clip{"thunder", 1, std::vector<float>(4800, 0.1f)};
    Lightning* lightning = nullptr;
};

TEST_F(LightningTest, TheFirstBoltFallsOnTheHalfSecondTickAfterTheInterval) {
    lightning->SetEnabled(true);
    EXPECT_TRUE(lightning->StrikeRunning());
    // An interval of 1.2 s is first reached on the tick at 1.5 s.
    loop.RunFor(1.45f);
    // At 1.45 s only the ticks at 0.5 s and 1.0 s have passed, both short of 1.2 s. The next step
    // ends at 1.55 s, just past the tick that strikes.
    EXPECT_TRUE(lightning->Arcs.empty());
    loop.RunFor(0.1f);
    ASSERT_FALSE(lightning->Arcs.empty());
    // Switching on again while running starts no second routine: the next bolt is 1.5 s later.
    lightning->SetEnabled(true);
    // The clock reaches about 2.05 s. The bolt from 1.5 s lasts 0.4 s, so it is gone by about 1.9
    // s.
    loop.RunFor(0.5f);
    EXPECT_TRUE(lightning->Arcs.empty()) << "the bolt fades within its duration";
    // This stops at about 2.95 s, just before the second bolt is due at 3.0 s, and the last step
    // ends at 3.1 s, just after it.
    loop.RunFor(0.9f);
    EXPECT_TRUE(lightning->Arcs.empty());
    loop.RunFor(0.15f);
    EXPECT_FALSE(lightning->Arcs.empty());
}

TEST_F(LightningTest, ABoltZigzagsDownToItsEndHeightUnderTheLightning) {
    lightning->BuildBolt();
    const auto& arcs = lightning->Arcs;
    ASSERT_FALSE(arcs.empty());
    ASSERT_LE(static_cast<int>(arcs.size()), Lightning::ArcCapacity);
    const engine::Transform& t = lightning->transform();
    EXPECT_GE(t.LocalPosition().x, lightning->MinX);
    EXPECT_LE(t.LocalPosition().x, lightning->MaxX);
    // Each segment hangs from the previous one's lower end; the last reaches the end height.
    engine::Vector3 tip{};
    // The tip starts at the lightning's own origin and is kept in its local space, the space of
    // the segments' local positions.
    for (LightningArc* arc : arcs) {
        const engine::Transform& a = arc->transform();
        EXPECT_EQ(a.Parent(), &t);
        const float s = a.LocalScale().y;
        EXPECT_GE(s, lightning->MinArcScale);
        EXPECT_LE(s, lightning->MaxArcScale);
        // The vector d runs from the segment's lower end to its upper end. Lengths range from 0.5
        // * 5 = 2.5 to 1.5 * 5 = 7.5.
        const engine::Vector3 d = a.LocalRotation() * engine::Vector3{0.0f, 1.0f, 0.0f} *
                                  (s * lightning->ArcLengthPerScale);
        // A segment's position is its middle, half a length below the tip. An upright one of scale
        // 1 hanging from the origin sits at y = -2.5 and moves the tip to y = -5.
        EXPECT_NEAR((a.LocalPosition() - (tip - d * 0.5f)).Magnitude(), 0.0f, 1e-3f);
        // The tip must still be above the end height before each segment is counted, so a bolt has
        // no segment more than it needs.
        EXPECT_GT(t.LocalPosition().y + (t.LocalRotation() * tip).y, lightning->EndHeight);
        tip = tip - d;
        // The segments share one material, so a single alpha value fades the whole bolt.
        EXPECT_EQ(arc->Renderer->SharedMaterialPtr(), lightning->ArcMaterial);
    }
    EXPECT_LE(t.LocalPosition().y + (t.LocalRotation() * tip).y, lightning->EndHeight);
    EXPECT_FLOAT_EQ(lightning->ArcMaterial->GetColor("_Color").a, 1.0f);
}

TEST_F(LightningTest, SegmentsReturnToTheirPoolAndAreReusedBoltAfterBolt) {
    const std::size_t made = ArcPool().size();
    std::set<game::Poolable*> seen;
    for (int bolt = 0; bolt < 12; ++bolt) {
        lightning->BuildBolt();
        for (LightningArc* arc : lightning->Arcs) seen.insert(arc);
        // Half of the 0.4 s fade is over here. The next step brings the total to 0.5 s, so each
        // bolt is gone before the following one is built.
        loop.RunFor(0.2f);
        EXPECT_LT(lightning->ArcMaterial->GetColor("_Color").a, 1.0f) << "the bolt fades";
        loop.RunFor(0.3f);
        EXPECT_TRUE(lightning->Arcs.empty());
    }
    // The lightning readied a whole bolt's worth before its first frame; bolts only reuse them.
    EXPECT_EQ(ArcPool().size(), made);
    for (game::Poolable* p : ArcPool()) {
        EXPECT_TRUE(p->Pooled());
        EXPECT_EQ(p->transform().Parent(), nullptr);
    }
    // Guards against an empty pass: bolts without segments would also leave the pool size
    // unchanged.
    EXPECT_GT(seen.size(), 0u);
}

TEST_F(LightningTest, ANewBoltSendsBackOneStillFading) {
    lightning->BuildBolt();
    // A copy, because building the next bolt replaces the contents of Arcs.
    std::vector<LightningArc*> first = lightning->Arcs;
    loop.RunFor(0.1f);
    lightning->BuildBolt();
    for (LightningArc* arc : first) {
        bool reused = false;
        for (LightningArc* now : lightning->Arcs) reused |= now == arc;
        // A segment sent back may be taken again at once for the new bolt, so only those absent
        // from it must be in the pool.
        if (!reused) {
            EXPECT_TRUE(arc->Pooled());
        }
    }
    // The new bolt gets a whole fade of its own.
    loop.RunFor(0.35f);
    // The first bolt is 0.45 s old by now and would have ended, but the new one is only 0.35 s
    // old. The next step takes it past 0.4 s.
    EXPECT_FALSE(lightning->Arcs.empty());
    loop.RunFor(0.1f);
    EXPECT_TRUE(lightning->Arcs.empty());
}

TEST_F(LightningTest, SwitchingOffStopsTheStrikesButLetsTheBoltFade) {
    lightning->SetEnabled(true);
    loop.RunFor(1.55f);
    ASSERT_FALSE(lightning->Arcs.empty());
    lightning->SetEnabled(false);
    EXPECT_FALSE(lightning->StrikeRunning());
    loop.RunFor(0.5f);
    EXPECT_TRUE(lightning->Arcs.empty());
    // Five seconds would hold three more strikes at 1.5 s apart if the routine were still running.
    loop.RunFor(5.0f);
    EXPECT_TRUE(lightning->Arcs.empty());
    EXPECT_FALSE(lightning->Fading());
}

TEST_F(LightningTest, EachBoltPlaysItsThunderOnceAtTheLightning) {
    const int key = game::PoolableKeyFactory::Get(kThunderKey);
    lightning->BuildBolt();
    const auto* pool = game::ComponentManager::Instance->Pool(key);
    ASSERT_NE(pool, nullptr);
    int playing = 0;
    for (game::Poolable* p : *pool) {
        // Pooled sounds are idle spares, so only those taken out count as playing.
        if (p->Pooled()) continue;
        auto* sound = static_cast<game::Sound*>(p);
        ++playing;
        EXPECT_EQ(sound->Audio()->Clip, &clip);
        EXPECT_FALSE(sound->Audio()->Loop);
        EXPECT_EQ(sound->transform().LocalPosition().x, lightning->transform().LocalPosition().x);
    }
    EXPECT_EQ(playing, 1);
}

}  // namespace
