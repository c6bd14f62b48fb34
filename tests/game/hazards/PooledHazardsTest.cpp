#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "app/AllocCounter.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/audio/SoundData.h"
#include "game/audio/SoundMaker.h"
#include "game/audio/SoundManager.h"
#include "game/creatures/Collidable.h"
#include "game/framework/ComponentManager.h"
#include "game/framework/Constants.h"
#include "game/framework/PoolableKeyFactory.h"
#include "game/hazards/Mantaray.h"
#include "game/hazards/Pentapus.h"
#include "game/hazards/PooledHazards.h"
#include "game/ocean/WaveData.h"
#include "tests/game/GameContextFixture.h"

namespace {

using engine::Vector3;
using game::Mantaray;
using game::Pentapus;
using game::PooledHazards;

// Remembers what the shared sound maker was asked to play, and where.
class RecordingSoundMaker : public game::SoundMaker {
public:
    struct Played {
        const engine::AudioClip* clip;
        Vector3 position;
        const engine::AudioMixerGroup* group;
    };
    std::vector<Played> Plays;
    game::Sound* Play(const engine::AudioClip* audio, const Vector3& position,
                      const game::SoundMakerOptions&, const engine::AudioMixerGroup* mixerGroup,
                      std::string_view) override {
        Plays.push_back({audio, position, mixerGroup});
        return nullptr;
    }
};

void ExpectNear(const Vector3& a, const Vector3& b, const char* what, int step = -1) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what << " at step " << step;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what << " at step " << step;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what << " at step " << step;
}

class PooledHazardsTest : public game::testing::GameContextFixture {
protected:
    static constexpr float Step = 0.25f;

    void SetUp() override {
        data = game::LoadPooledHazardData(SWELLBOUND_DATA_DIR);
        // A level path of legs 10, 5 and 10 units: one second each at these speeds.
        game::MantarayRecord& ray = data.Mantaray;
        ray.SpawnLocation = {0, 0, 0};
        ray.WaitLocation = {10, 0, 0};
        ray.AttackLocation = {5, 0, 0};
        ray.ExitLocation = {-5, 0, 0};
        ray.SwimSpeed = 10.0f;
        ray.AttackSpeed = 5.0f;
        PooledHazards::RegisterPrototypes(data, game::SoundData{});
        GameContextFixture::SetUp();
        engine::Time::SetFixedDeltaTime(Step);
        maker = &scene.CreateObject("Maker").AddComponent<RecordingSoundMaker>();
        scene.CreateObject("Sound").AddComponentWith<game::SoundManager>(
            [&](game::SoundManager& s) { s.SharedSoundMaker = maker; });
        // Frames of a fixed length from here on, so that the first step of a path sees it too.
        loop.RunFrame(Step);
    }

    template <class T>
    T* Take(std::string_view key) {
        return game::ComponentManager::Instance->GetPooledComponent<T>(
            game::PoolableKeyFactory::Get(key));
    }

    game::PooledHazardData data;
    RecordingSoundMaker* maker = nullptr;
    engine::AudioMixer mixer;
    engine::AudioMixerGroup world{mixer, "World", 2};
    engine::AudioClip clip{"attack", 1, std::vector<float>(480, 0.1f)};
};

TEST_F(PooledHazardsTest, TheStingraySwimsItsThreeLegsAndReturnsToItsPool) {
    Mantaray* ray = Take<Mantaray>(PooledHazards::MantarayKey);
    ASSERT_NE(ray->Collidable, nullptr);
    EXPECT_EQ(ray->Collidable->CollidableType, game::Enums::CollidableType::Stingray);
    // x after the activation and after each frame, and whether passes are judged then. The first
    // leg takes one step more, as it runs until its time has passed its duration; the exit leg is
    // twice as long as the attack leg and takes the same four steps.
    struct Expected {
        float x;
        bool judged;
    };
    const Expected path[] = {{2.5f, false},  {5.0f, false},  {7.5f, false}, {10.0f, false},
                             {10.0f, false}, {8.75f, false}, {7.5f, false}, {6.25f, false},
                             {5.0f, false},  {2.5f, true},   {0.0f, true},  {-2.5f, true},
                             {-5.0f, true}};
    for (int i = 0; i < static_cast<int>(std::size(path)); ++i) {
        if (i > 0) loop.RunFrame(Step);
        ASSERT_FALSE(ray->Pooled()) << "step " << i;
        ExpectNear(ray->transform().LocalPosition(), {path[i].x, 0, 0}, "position", i);
        EXPECT_EQ(ray->Collidable->CheckCloseCall, path[i].judged) << "step " << i;
        EXPECT_EQ(ray->Collidable->FireAvoided, path[i].judged) << "step " << i;
        // Turned round to lead with its nose (+x) along the way back by the end of the attack leg.
        if (i == 8 || i == 12)
            ExpectNear(ray->transform().LocalRotation() * Vector3::Right(), {-1, 0, 0}, "nose", i);
    }
    loop.RunFrame(Step);
    EXPECT_TRUE(ray->Pooled());
    EXPECT_FALSE(ray->gameObject().ActiveSelf());

    // Taken again, it starts over from its spawn point, facing forward and not judged.
    Mantaray* again = Take<Mantaray>(PooledHazards::MantarayKey);
    EXPECT_EQ(again, ray);
    ExpectNear(again->transform().LocalPosition(), {2.5f, 0, 0}, "restart");
    EXPECT_EQ(again->transform().LocalRotation(), engine::Quaternion::Identity());
    EXPECT_FALSE(again->Collidable->FireAvoided);
}

TEST(MantarayLegRotation, ALevelLegLeadsWithTheNose) {
    for (Vector3 d : {Vector3{-1, 0, 0}, Vector3{1, 0, 0}, Vector3{0, 0, 1}, Vector3{0, 0, -1},
                      Vector3{-3, 0, 4}, Vector3{2, 0, -7}}) {
        const Vector3 nose = Mantaray::LegRotation(d) * Vector3::Right();
        ExpectNear(nose, d.Normalized(), "nose");
        ExpectNear(Mantaray::LegRotation(d) * Vector3::Up(), {0, 1, 0}, "up");
    }
}

TEST_F(PooledHazardsTest, APathWithoutLengthEndsAtOnce) {
    Mantaray* ray = Take<Mantaray>(PooledHazards::MantarayKey);
    ray->WaitLocation = ray->AttackLocation = ray->ExitLocation = ray->SpawnLocation;
    ray->Activate();  // starts the path over with the new points
    for (int i = 0; i < 3 && !ray->Pooled(); ++i) {
        const Vector3 p = ray->transform().LocalPosition();
        EXPECT_EQ(p, ray->SpawnLocation) << "no fraction of a leg of no length is undefined";
        loop.RunFrame(Step);
    }
    EXPECT_TRUE(ray->Pooled());
}

TEST_F(PooledHazardsTest, ThePentapusKeepsItsHeightOnTheWaveItWasGiven) {
    game::WaveData wave, other;
    wave.WaveDimension = {20, 3, 1};
    other.WaveDimension = {20, 5, 1};
    Pentapus* p = Take<Pentapus>(PooledHazards::PentapusKey);
    p->transform().SetLocalPosition({12, 7, 2});
    p->FollowWave(&wave, -1.0f);
    // A new copy starts in its first frame, after that frame's fixed steps.
    loop.RunFrame(Step);
    struct Case {
        float waveHeight;
        float expectedY;
    };
    // The wave grows, then flattens: the pentapus rises and sinks with it.
    for (Case c : {Case{3, 2}, Case{4, 3}, Case{0.5f, -0.5f}}) {
        wave.WaveDimension.y = c.waveHeight;
        loop.RunFrame(Step);
        EXPECT_FLOAT_EQ(p->transform().LocalPosition().y, c.expectedY) << c.waveHeight;
        // Along the course and across it, only the world moves it (and it stands still here).
        EXPECT_FLOAT_EQ(p->transform().LocalPosition().x, 12.0f);
        EXPECT_FLOAT_EQ(p->transform().LocalPosition().z, 2.0f);
    }

    p->Deactivate();
    EXPECT_EQ(p->Wave, nullptr);
    Pentapus* again = Take<Pentapus>(PooledHazards::PentapusKey);
    ASSERT_EQ(again, p);
    again->transform().SetLocalPosition({20, 0, 0});
    again->FollowWave(&other, 0.5f);
    wave.WaveDimension.y = 9.0f;  // the old wave no longer counts
    loop.RunFrame(Step);
    EXPECT_FLOAT_EQ(again->transform().LocalPosition().y, 5.5f);
}

TEST_F(PooledHazardsTest, BothHazardsStrikeWhenTheRaftHitsThem) {
    Mantaray* ray = Take<Mantaray>(PooledHazards::MantarayKey);
    Pentapus* pentapus = Take<Pentapus>(PooledHazards::PentapusKey);
    pentapus->transform().SetLocalPosition({8, 1, 0});
    struct Case {
        const char* name;
        game::KeyedPoolable* hazard;
        engine::Animator* animator;
        const engine::AudioClip** sound;
        const engine::AudioMixerGroup** group;
    };
    const Case cases[] = {
        {"stingray", ray, ray->Animator, &ray->AttackSound, &ray->AudioGroup},
        {"pentapus", pentapus, pentapus->Animator, &pentapus->AttackSound, &pentapus->AudioGroup}};
    for (const Case& c : cases) {
        ASSERT_NE(c.animator, nullptr) << c.name;
        *c.sound = &clip;
        *c.group = &world;
        maker->Plays.clear();
        const Vector3 at = c.hazard->transform().LocalPosition();
        c.hazard->LocalEventManager()->Fire(game::Events::Collidable::Collided);
        EXPECT_TRUE(c.animator->GetTrigger("Attack")) << c.name;
        ASSERT_EQ(maker->Plays.size(), 1u) << c.name;
        EXPECT_EQ(maker->Plays[0].clip, &clip) << c.name;
        EXPECT_EQ(maker->Plays[0].group, &world) << c.name;
        ExpectNear(maker->Plays[0].position, at, c.name);
        loop.RunFrame(Step);
        EXPECT_TRUE(c.animator->IsInState("Attack")) << c.name << ": the animator takes the strike";
    }
}

// The object a clip track names ("Body/Tail") below the animator's object, or null.
engine::GameObject* FindPath(engine::GameObject& root, const std::string& path) {
    engine::GameObject* at = &root;
    std::size_t from = 0;
    while (at && from <= path.size() && !path.empty()) {
        const std::size_t slash = std::min(path.find('/', from), path.size());
        at = at->FindChild(std::string_view(path).substr(from, slash - from));
        from = slash + 1;
    }
    return at;
}

TEST_F(PooledHazardsTest, EveryAnimatedPartIsOnTheModel) {
    Mantaray* ray = Take<Mantaray>(PooledHazards::MantarayKey);
    Pentapus* pentapus = Take<Pentapus>(PooledHazards::PentapusKey);
    for (engine::Animator* animator : {ray->Animator, pentapus->Animator}) {
        ASSERT_NE(animator->Controller(), nullptr);
        int tracks = 0;
        for (const engine::AnimatorState& state : animator->Controller()->States())
            for (const engine::BlendMotion& motion : state.motions)
                for (const engine::AnimationTrack& track : motion.clip->Tracks()) {
                    EXPECT_NE(FindPath(animator->gameObject(), track.path), nullptr)
                        << motion.clip->Name() << ": " << track.path;
                    ++tracks;
                }
        EXPECT_GT(tracks, 4);
    }
}

TEST_F(PooledHazardsTest, TheirStepsAllocateNothingOnceWarm) {
    game::WaveData wave;
    wave.WaveDimension = {20, 3, 1};
    Pentapus* p = Take<Pentapus>(PooledHazards::PentapusKey);
    p->FollowWave(&wave, -1.0f);
    Take<Mantaray>(PooledHazards::MantarayKey);
    loop.RunFrame(Step);
    const long long before = AllocCounter::Count();
    // Through the whole path, its return to the pool and the pentapus's steps.
    for (int i = 0; i < 20; ++i) loop.RunFrame(Step);
    EXPECT_EQ(AllocCounter::Count() - before, 0);
}

TEST_F(PooledHazardsTest, PrewarmedCopiesWaitParked) {
    data.Mantaray.Prewarm = 2;
    data.Pentapus.Prewarm = 1;
    PooledHazards::Prewarm(data);
    for (auto [key, copies] :
         {std::pair{PooledHazards::MantarayKey, 2u}, std::pair{PooledHazards::PentapusKey, 1u}}) {
        const auto* pool =
            game::ComponentManager::Instance->Pool(game::PoolableKeyFactory::Get(key));
        ASSERT_NE(pool, nullptr) << key;
        std::size_t parked = 0;
        for (game::Poolable* p : *pool) parked += p->Pooled() ? 1 : 0;
        EXPECT_GE(parked, copies) << key;
    }
}

}  // namespace
