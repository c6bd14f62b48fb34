/*
 * Checks how sounds are taken from object pools, played and given back. The tests call the sound
 * maker, the wave sound pool or the event bus, advance the frame loop, and then compare pool
 * counts and audio source settings. A one-shot goes back by itself once its clip length of real
 * time has passed, while a looping sound stays out until it is stopped. Pool counts are compared
 * with the stock at the start of a test, so nothing else may take from the same pool meanwhile.
 */
#include <gtest/gtest.h>

#include "app/AllocCounter.h"
#include "engine/audio/AudioSource.h"
#include "game/audio/Sound.h"
#include "game/audio/SoundMaker.h"
#include "game/audio/UISounds.h"
#include "game/audio/WaveSoundPool.h"
#include "game/framework/TimeManager.h"
#include "tests/game/audio/AudioFixture.h"

namespace game::testing {

namespace {

class SoundTest : public AudioFixture {
protected:
    // The base fixture has to be set up first, because the orchestrator and manager pointers are
    // used right after it.
    void SetUp() override {
        AudioFixture::SetUp();
        // The music would take objects of the same pool.
        orchestrator->SetEnabled(false);
        maker = manager->SharedSoundMaker;
    }
    SoundMaker* maker = nullptr;
};

}  // namespace

TEST_F(SoundTest, PoolsStartWithTheirPrewarmedStock) {
    for (const auto& pool : GameAudio::Data().SoundPools) {
        EXPECT_EQ(PoolSize(pool.Key.c_str()), pool.Prewarm) << pool.Key;
        EXPECT_EQ(Parked(pool.Key.c_str()), pool.Prewarm) << pool.Key;
    }
}

TEST_F(SoundTest, PlayWithoutAClipTakesNothing) {
    const int parked = Parked("WorldSound");
    EXPECT_EQ(maker->Play(nullptr), nullptr);
    EXPECT_EQ(maker->Play(nullptr, engine::Vector3{1, 2, 3}, SoundMakerOptions::Default), nullptr);
    EXPECT_EQ(Parked("WorldSound"), parked);
    // This equals the parked count only because the whole stock is parked at the start. A larger
    // size would mean that the pool had grown.
    EXPECT_EQ(PoolSize("WorldSound"), parked);
}

TEST_F(SoundTest, TwoOneShotsInOneFrameTakeTwoObjectsThatAreReused) {
    const auto* clip = MakeClip(0.5f);
    const int stock = PoolSize("WorldSound");
    Sound* a = maker->Play(clip);
    Sound* b = maker->Play(clip);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(Parked("WorldSound"), stock - 2);
    EXPECT_TRUE(a->Audio()->IsPlaying());
    EXPECT_TRUE(b->Audio()->IsPlaying());
    // The run outlasts the 0.5 s clip by 0.1 s, so both sounds are back before the count.
    Run(0.6f);
    EXPECT_EQ(Parked("WorldSound"), stock);
    Sound* c = maker->Play(clip);
    Sound* d = maker->Play(clip);
    EXPECT_EQ(PoolSize("WorldSound"), stock);
    // The order in which parked objects are handed out is left open. What matters is that the same
    // two come back.
    EXPECT_TRUE((c == a && d == b) || (c == b && d == a));
}

TEST_F(SoundTest, OneShotReturnsAfterItsClipLengthOfRealTime) {
    // At speed 0.1 a timer on game time would need 20 s of real time for the 2 s clip, so the
    // second round tells the two clocks apart.
    for (float speed : {1.0f, 0.1f}) {
        TimeManager::Instance->SetSpeed(speed);
        const auto* clip = MakeClip(2.0f);
        Sound* s = maker->Play(clip);
        ASSERT_NE(s, nullptr);
        double started = engine::Time::UnscaledTime();
        // The 5 s limit ends the loop if the sound never returns, so the check below fails instead
        // of the test hanging.
        while (!s->Pooled() && engine::Time::UnscaledTime() - started < 5.0)
            loop->RunFrame(1.0f / 60.0f);
        // The return shows only at the end of a frame, so the tolerance is one and a half frames,
        // 0.025 s.
        EXPECT_NEAR(engine::Time::UnscaledTime() - started, 2.0, 1.5 / 60.0) << "speed " << speed;
        EXPECT_FALSE(s->Audio()->IsPlaying()) << "speed " << speed;
    }
}

TEST_F(SoundTest, ALoopIsHeldUntilTheMakerStopsIt) {
    const auto* clip = MakeClip(0.5f);
    SoundMakerOptions loopOptions = SoundMakerOptions::Default;
    loopOptions.Loop = true;
    loopOptions.Time = 0.25f;
    Sound* s = maker->Play(clip, loopOptions);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(maker->Loop, s);
    EXPECT_NEAR(s->Audio()->Time(), 0.25, 1e-6);
    // Two seconds are four lengths of the clip, so a sound on a one-shot timer would be parked by
    // now.
    Run(2.0f);
    EXPECT_FALSE(s->Pooled());
    EXPECT_TRUE(s->Audio()->IsPlaying());
    maker->Stop();
    EXPECT_TRUE(s->Pooled());
    EXPECT_EQ(maker->Loop, nullptr);
    maker->Stop();  // nothing held: nothing happens
    Run(0.1f);
    EXPECT_EQ(audio->Mixer().PlayingVoices(), 0);
}

TEST_F(SoundTest, OneShotsStartAtTheBeginningWhateverTheOptionsTime) {
    SoundMakerOptions o = SoundMakerOptions::Default;
    o.Time = 0.3f;
    Sound* s = maker->Play(MakeClip(1.0f), o);
    EXPECT_NEAR(s->Audio()->Time(), 0.0, 1e-6);
    // The due time is now plus the full 1.0 s, not the 0.7 s that a start at 0.3 would leave.
    EXPECT_NEAR(s->DeactivateTime, engine::Time::UnscaledTime() + 1.0, 1e-4);
}

TEST_F(SoundTest, TheMakerRoutesPlacesAndShapesTheSound) {
    const auto* clip = MakeClip(1.0f);
    // The first four values are loop, volume, pitch and spatial blend, which are read back from
    // the audio source below.
    SoundMakerOptions o{false, 0.3f, 1.5f, 0.5f, 0.0f};
    Sound* s = maker->Play(clip, engine::Vector3{4, 5, 6}, o);
    EXPECT_EQ(s->Audio()->GetOutputAudioMixerGroup(), &audio->Mixer().World());
    EXPECT_FLOAT_EQ(s->Audio()->GetVolume(), 0.3f);
    EXPECT_FLOAT_EQ(s->Audio()->GetPitch(), 1.5f);
    EXPECT_FLOAT_EQ(s->Audio()->GetSpatialBlend(), 0.5f);
    EXPECT_FALSE(s->Audio()->GetLoop());
    EXPECT_EQ(s->transform().LocalPosition(), (engine::Vector3{4, 5, 6}));
    // A group named by the caller wins over the maker's own.
    Sound* m = maker->Play(clip, &audio->Mixer().Music());
    EXPECT_EQ(m->Audio()->GetOutputAudioMixerGroup(), &audio->Mixer().Music());
    // Handed out again, a sound starts at full volume.
    Run(1.1f);
    Sound* again = maker->Play(clip, SoundMakerOptions::UI);
    EXPECT_FLOAT_EQ(again->Audio()->GetVolume(), 1.0f);
    EXPECT_FLOAT_EQ(again->Audio()->GetSpatialBlend(), 0.0f);
}

TEST_F(SoundTest, AKeyNobodyHasFailsWithTheRegistryMessage) {
    try {
        maker->Play(MakeClip(0.1f), SoundMakerOptions::Default, nullptr, "NoSuchPool");
        FAIL() << "expected a failure";
    } catch (const std::runtime_error& e) {
        // Only the fixed beginning of the message is compared, so the text after it is free to
        // change.
        EXPECT_NE(
            std::string(e.what()).find("No object available in pool and prototype not available "),
            std::string::npos);
    }
}

TEST_F(SoundTest, ButtonPressesClickOnTheInterfaceGroup) {
    EventManager::Global()->Fire(Events::UI::Interact);
    const auto* pool = ComponentManager::Instance->Pool(PoolableKeyFactory::Get("UISound"));
    ASSERT_NE(pool, nullptr);
    Sound* s = nullptr;
    // The pool lists parked and playing objects alike, so the one that is not parked is the sound
    // the press started. A second one would trip the check inside the loop.
    for (Poolable* p : *pool)
        if (!p->Pooled()) {
            EXPECT_EQ(s, nullptr) << "one press, one sound";
            s = p->gameObject().GetComponent<Sound>();
        }
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Audio()->GetClip(), GameAudio::Clip("ui_button"));
    EXPECT_EQ(s->Audio()->GetOutputAudioMixerGroup(), &audio->Mixer().Interface());
    EXPECT_FLOAT_EQ(s->Audio()->GetSpatialBlend(), 0.0f);
    EXPECT_TRUE(s->Audio()->IsPlaying());
}

TEST_F(SoundTest, WaveSoundsLoopTheirPresetClipUntilStopped) {
    IWaveSound* got = WaveSoundPool().GetSound("WaveSound");
    // GetSound hands out only the interface, so the cast reaches the Sound behind it. It gives
    // null if the object is of another type.
    auto* s = dynamic_cast<Sound*>(got);
    ASSERT_NE(s, nullptr);
    IWaveSound& wave = *s;
    wave.SetPosition({10, 2, 0});
    wave.SetPitch(0.8f);
    wave.SetVolume(0.4f);
    wave.Play();
    EXPECT_EQ(s->Audio()->GetClip(), GameAudio::Clip("wave"));
    Run(s->Audio()->ClipLength() + 1.0f);
    EXPECT_TRUE(s->Audio()->IsPlaying());
    wave.Stop();
    EXPECT_TRUE(s->Pooled());
}

}  // namespace game::testing

namespace game::testing {

TEST_F(SoundTest, SteadyPlayingAllocatesNothing) {
    const auto* clip = MakeClip(0.1f);
    SoundMakerOptions loopOptions = SoundMakerOptions::Default;
    loopOptions.Loop = true;
    // One round covers a plain one-shot, a placed one-shot, a loop and a button press. The first
    // 0.2 s outlast the 0.1 s clip, so both one-shots are parked again before Stop gives the loop
    // back.
    auto cycle = [&] {
        maker->Play(clip);
        maker->Play(clip, engine::Vector3{3, 0, 0}, SoundMakerOptions::Default);
        maker->Play(clip, loopOptions);
        Run(0.2f);
        maker->Stop();
        EventManager::Global()->Fire(Events::UI::Interact);
        Run(0.2f);
    };
    // Three unmeasured rounds let anything that is allocated on first use settle. The twenty after
    // them must then add nothing to the count.
    for (int i = 0; i < 3; ++i) cycle();
    long long before = AllocCounter::Count();
    for (int i = 0; i < 20; ++i) cycle();
    EXPECT_EQ(AllocCounter::Count() - before, 0);
}

}  // namespace game::testing
