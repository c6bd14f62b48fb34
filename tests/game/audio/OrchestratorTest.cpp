/*
 * Tests how the orchestrator picks, repeats and cross-fades music tracks, by stepping frames and
 * looking at the copies it holds. The first fixture turns off the game's own orchestrator and adds
 * one with two flat test clips and round numbers, whose raft speed and life are plain fields. At
 * 60 frames a second its two-second fade takes 120 frames, and the frame counts in the tests are
 * chosen around that. The tests at the end go back to the game's own tracks, with one that listens
 * to the output of the null device.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "game/audio/Orchestrator.h"
#include "game/audio/Sound.h"
#include "game/audio/SoundMaker.h"
#include "game/framework/LocalDataHelper.h"
#include "game/framework/TimeManager.h"
#include "tests/game/audio/AudioFixture.h"

namespace game::testing {

namespace {

// Replaces the two questions the orchestrator asks about the raft, so a test sets speed and life
// directly and needs no raft in the scene.
struct TestOrchestrator : Orchestrator {
    float velocity = 0.0f;
    bool alive = true;
    float CharacterVelocity() const override { return velocity; }
    bool CharacterAlive() const override { return alive; }
};

class OrchestratorTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        // Two running orchestrators would both take sound objects from the scene's pools, which
        // would upset the checks on single copies.
        orchestrator->SetEnabled(false);
        // One second longer than the 16-second loop, so an old copy is still sounding when the
        // next one starts.
        calm = MakeClip(17.0f, 2);
        drive = MakeClip(17.0f, 2);
        music = &scene->CreateObject("TestMusic")
                     .AddComponentWith<TestOrchestrator>([&](TestOrchestrator& o) {
                         o.AudioGroup = &audio->Mixer().Music();
                         // A speed of 20 divides the two: the tests use 5 for the calm track and
                         // 25 for the faster one.
                         o.AudioTracks = {{calm, 0.0f}, {drive, 20.0f}};
                         o.BPM = 120.0f;
                         o.Bars = 8.0f;
                         o.TransitionDuration = 2.0f;
                     });
    }
    void Frame() { loop->RunFrame(1.0f / 60.0f); }
    double Now() const { return engine::Time::UnscaledTime(); }

    const engine::AudioClip* calm = nullptr;
    const engine::AudioClip* drive = nullptr;
    TestOrchestrator* music = nullptr;
};

}  // namespace

TEST_F(OrchestratorTest, StartsTheFirstTrackFlatOnTheMusicGroup) {
    Frame();
    ASSERT_NE(music->CurrentTrack, nullptr);
    engine::AudioSource* a = music->CurrentTrack->Audio();
    EXPECT_EQ(a->GetClip(), calm);
    EXPECT_EQ(a->GetOutputAudioMixerGroup(), &audio->Mixer().Music());
    EXPECT_FLOAT_EQ(a->GetSpatialBlend(), 0.0f);
    // Looping is off on the source because the orchestrator itself starts a new copy for each
    // repeat.
    EXPECT_FALSE(a->GetLoop());
    EXPECT_TRUE(a->IsPlaying());
}

TEST_F(OrchestratorTest, RestartsEveryBarsOfItsOwnPlayTime) {
    // 8 bars of 4 beats at 120 BPM: 32 beats of half a second.
    EXPECT_FLOAT_EQ(music->LoopLength(), 16.0f);
    Frame();
    Sound* first = music->CurrentTrack;
    // The slowed game must not matter: the music runs on real time.
    TimeManager::Instance->SetSpeed(0.1f);
    double previous = 0.0, atRestart = 0.0;
    // The limit only ends the loop when no restart comes; the check after it then fails.
    while (Now() < 20.0) {
        // Read before the frame runs, so at the restart this is the position the old copy had on
        // entering that frame, and previous is the one a frame earlier.
        double before = first->Audio()->Time();
        Frame();
        if (music->CurrentTrack != first) {
            atRestart = before;
            break;
        }
        previous = before;
    }
    ASSERT_NE(music->CurrentTrack, first);
    // Restarted in the first frame that saw the copy at 16 s of play, not a frame earlier.
    EXPECT_LT(previous, 16.0);
    EXPECT_GE(atRestart, 16.0);
    // 0.05 seconds are three frames of slack.
    EXPECT_LT(atRestart, 16.05);
    EXPECT_EQ(music->CurrentTrack->Audio()->GetClip(), calm);
    EXPECT_LT(music->CurrentTrack->Audio()->Time(), 0.05);
    // A repeat starts at the volume of the copy it follows, with no fade between them.
    EXPECT_FLOAT_EQ(music->CurrentTrack->Audio()->GetVolume(), first->Audio()->GetVolume());
    // The old copy rings on to the end of its clip, then goes back to its pool.
    EXPECT_TRUE(first->Audio()->IsPlaying());
    Sound* second = music->CurrentTrack;
    while (!first->Pooled() && Now() < 22.0) Frame();
    EXPECT_TRUE(first->Pooled());
    EXPECT_EQ(music->CurrentTrack, second);
}

TEST_F(OrchestratorTest, FasterRaftCrossFadesAtTheSamePosition) {
    // Five seconds go past the two-second transition and bring the clip well away from zero, so a
    // new track that started from its beginning would fail the position check.
    for (int i = 0; i < 300; ++i) Frame();
    Sound* old = music->CurrentTrack;
    music->velocity = 25.0f;
    Frame();
    ASSERT_NE(music->CurrentTrack, old);
    EXPECT_EQ(music->CurrentTrack->Audio()->GetClip(), drive);
    EXPECT_EQ(music->PastTrack, old);
    EXPECT_NEAR(music->CurrentTrack->Audio()->Time(), old->Audio()->Time(), 0.05);
    EXPECT_TRUE(music->InTransition);
    for (int i = 0; i < 59; ++i) Frame();
    // This is the 60th frame of the fade, one second into two, so both copies stand at half
    // volume.
    EXPECT_NEAR(music->CurrentTrack->Audio()->GetVolume(), 0.5f, 0.02f);
    EXPECT_NEAR(old->Audio()->GetVolume(), 0.5f, 0.02f);
    // Brings the fade to 122 frames, just past its 120.
    for (int i = 0; i < 62; ++i) Frame();
    EXPECT_FALSE(music->InTransition);
    EXPECT_FLOAT_EQ(music->CurrentTrack->Audio()->GetVolume(), 1.0f);
    EXPECT_FLOAT_EQ(old->Audio()->GetVolume(), 0.0f);
    // The faded copy is not stopped: it plays on silently.
    EXPECT_TRUE(old->Audio()->IsPlaying());
}

TEST_F(OrchestratorTest, ATargetChangeDuringACrossFadeWaitsForItsEnd) {
    Frame();
    music->velocity = 25.0f;
    Frame();
    Sound* fadingIn = music->CurrentTrack;
    ASSERT_TRUE(music->InTransition);
    // Falls and rises again, then falls, all within the fade.
    int transitions = 0;
    Sound* seen = music->CurrentTrack;
    for (int i = 0; i < 60; ++i) {
        // The wanted track changes every ten frames: 5 for frames 0 to 9, 25 for 10 to 19, and so
        // on. The 60 frames last one second, so all of it falls inside the fade.
        music->velocity = (i / 10) % 2 == 0 ? 5.0f : 25.0f;
        Frame();
        if (music->CurrentTrack != seen) ++transitions, seen = music->CurrentTrack;
    }
    EXPECT_EQ(transitions, 0);
    EXPECT_EQ(music->CurrentTrack, fadingIn);
    music->velocity = 5.0f;
    ASSERT_TRUE(FramesUntil([&] { return !music->InTransition; })) << "the cross-fade never ended";
    // The first frame after the fade acts on the new target, once.
    Frame();
    EXPECT_EQ(music->CurrentTrack->Audio()->GetClip(), calm);
    Sound* back = music->CurrentTrack;
    // 200 frames are longer than a whole fade, so a second, unwanted change would show.
    for (int i = 0; i < 200; ++i) Frame();
    EXPECT_EQ(music->CurrentTrack, back);
}

TEST_F(OrchestratorTest, ARaftThatIsNotAliveHearsTheFirstTrack) {
    music->velocity = 25.0f;
    Frame();
    ASSERT_TRUE(FramesUntil([&] {
        return !music->InTransition && music->CurrentTrack->Audio()->GetClip() == drive;
    })) << "the faster track never took over";
    // The speed stays at 25, which alone would keep the faster track, so the change has to come
    // from the raft's state.
    music->alive = false;
    ASSERT_TRUE(FramesUntil([&] { return !music->InTransition; })) << "the cross-fade never ended";
    Frame();
    EXPECT_EQ(music->CurrentTrack->Audio()->GetClip(), calm);
}

TEST_F(OrchestratorTest, CopiesPlayAtTheClipsOwnSpeedWhateverTheObjectLastDid) {
    // Another caller bent the pitch of every parked object of the shared pool.
    for (Poolable* p : *ComponentManager::Instance->Pool(PoolableKeyFactory::Get("WorldSound")))
        if (p->Pooled()) p->gameObject().GetComponent<Sound>()->Audio()->SetPitch(1.4f);
    Frame();
    ASSERT_NE(music->CurrentTrack, nullptr);
    EXPECT_FLOAT_EQ(music->CurrentTrack->Audio()->GetPitch(), 1.0f);
    // A new target is not taken up during a fade, so the test waits for its end before raising the
    // speed.
    ASSERT_TRUE(FramesUntil([&] { return !music->InTransition; })) << "the cross-fade never ended";
    music->velocity = 25.0f;
    Frame();
    ASSERT_EQ(music->CurrentTrack->Audio()->GetClip(), drive);
    EXPECT_FLOAT_EQ(music->CurrentTrack->Audio()->GetPitch(), 1.0f);
}

TEST_F(OrchestratorTest, AZeroLengthCrossFadeIsACut) {
    music->TransitionDuration = 0.0f;
    Frame();
    Sound* old = music->CurrentTrack;
    music->velocity = 25.0f;
    Frame();
    // The switch and both final volumes have to land in one frame, with no transition left open
    // for the next.
    EXPECT_FALSE(music->InTransition);
    EXPECT_EQ(music->CurrentTrack->Audio()->GetClip(), drive);
    EXPECT_FLOAT_EQ(music->CurrentTrack->Audio()->GetVolume(), 1.0f);
    EXPECT_FLOAT_EQ(old->Audio()->GetVolume(), 0.0f);
}

TEST_F(OrchestratorTest, AFadedCopyHandedToAnotherCallerIsLeftAlone) {
    SoundMaker* maker = manager->SharedSoundMaker;
    Frame();
    ASSERT_TRUE(FramesUntil([&] { return !music->InTransition; })) << "the cross-fade never ended";
    music->velocity = 25.0f;
    Frame();
    Sound* past = music->PastTrack;
    ASSERT_NE(past, nullptr);
    ASSERT_TRUE(music->InTransition);
    // Every other object of the pool is busy, so the next one-shot gets the faded copy's object
    // the moment it is parked (as when its clip runs out in mid-fade).
    const auto* busy = MakeClip(10.0f);
    // Each pass takes one parked object with a ten-second clip. The limit of 1000 stops the loop
    // if the pool keeps supplying parked objects.
    for (int played = 0; Parked("WorldSound") > 0; ++played) {
        ASSERT_LT(played, 1000) << "the pool never ran out of parked objects";
        maker->Play(busy);
    }
    // Parks the faded copy, which makes it the only free object in the pool, so the next Play()
    // has to return it.
    past->Deactivate();
    SoundMakerOptions quiet = SoundMakerOptions::Default;
    quiet.Volume = 0.7f;
    Sound* other = maker->Play(MakeClip(5.0f), quiet);
    ASSERT_EQ(other, past);
    for (int i = 0; i < 30; ++i) Frame();
    // The fade is 31 frames old by now and would have brought the old copy to about 0.74, so
    // exactly 0.7 shows that it no longer writes to this object.
    EXPECT_FLOAT_EQ(other->Audio()->GetVolume(), 0.7f);
    EXPECT_EQ(music->PastTrack, nullptr);
    EXPECT_EQ(music->CurrentTrack->Audio()->GetClip(), drive);
}

TEST_F(OrchestratorTest, TheGameTracksAreLongEnoughForTheirRepeat) {
    const auto& d = GameAudio::Data().Music;
    ASSERT_GE(d.AudioTracks.size(), 3u);
    // The same sum as LoopLength() in the test above: bars times four beats times the seconds in a
    // beat.
    float repeat = static_cast<float>(d.Bars) * 4.0f / d.BPM * 60.0f;
    for (const auto& t : d.AudioTracks) {
        const auto* clip = GameAudio::Clip(t.Audio);
        ASSERT_NE(clip, nullptr) << t.Audio;
        // Longer than the repeat by more than a cross-fade, so a copy never runs out while it is
        // held.
        EXPECT_GT(clip->Length(), repeat + d.TransitionDuration * 0.5f) << t.Audio;
    }
}

}  // namespace game::testing

namespace game::testing {

namespace {

// Adds up the energy of what the device puts out. The sink is a plain function with a user
// pointer, so Sink() is static and gets its Capture back through that pointer. The object has to
// live as long as the device may call it.
struct Capture {
    double sum = 0.0;
    long long samples = 0;
    static void Sink(const float* s, int frames, void* user) {
        auto* c = static_cast<Capture*>(user);
        // Each frame holds a left and a right sample.
        for (int i = 0; i < frames * 2; ++i) c->sum += static_cast<double>(s[i]) * s[i];
        c->samples += frames * 2;
    }
    float Rms() const {
        // With nothing captured the level is zero, which avoids a division by zero.
        return samples ? static_cast<float>(std::sqrt(sum / static_cast<double>(samples))) : 0.0f;
    }
};

}  // namespace

using GameSceneMusic = AudioFixture;

TEST_F(GameSceneMusic, TheFirstTrackPlaysFromTheStartAndFollowsTheMusicSetting) {
    Capture on;
    static_cast<engine::NullAudioDevice*>(audio->Device())->SetSink(&Capture::Sink, &on);
    Run(1.0f);
    ASSERT_NE(orchestrator->CurrentTrack, nullptr);
    EXPECT_EQ(orchestrator->CurrentTrack->Audio()->GetClip(), GameAudio::Clip("music_calm"));
    EXPECT_GT(on.Rms(), 0.01f);

    LocalDataHelper::SetMusic(false);
    manager->UpdateVolumesFromSettings();
    Run(0.1f);  // the group gain ramps over one buffer
    // A fresh capture, so the sound from before the switch and from the ramp does not count.
    Capture off;
    static_cast<engine::NullAudioDevice*>(audio->Device())->SetSink(&Capture::Sink, &off);
    Run(1.0f);
    // Exact silence is required: -80 dB taken as an ordinary gain would still let through 0.0001
    // of the signal.
    EXPECT_EQ(off.Rms(), 0.0f);
}

}  // namespace game::testing
