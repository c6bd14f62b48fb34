/*
 * Runs AudioSource components in a headless scene, from Play through the mixer to the null device,
 * which a FrameLoop drives frame by frame. Most tests set up a source, run the loop for a stretch
 * of time and read the source's clock and playing state. The spatial test asks the source for its
 * gains directly, without running a frame. The last test captures what the device receives.
 * Positions are checked with some slack because audio moves on in whole buffers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// A flat signal, so a captured sample shows the product of the gains directly.
std::unique_ptr<AudioClip> Constant(float value, float seconds) {
    return std::make_unique<AudioClip>(
        "dc", 1, std::vector<float>(static_cast<std::size_t>(seconds * 48000.0f), value));
}

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        audio.Start(true);
        // Hooking the audio system into the loop is what makes RunFor render sound; Start has to
        // come first so that there is a device to drive.
        loop.AddHooks(audio);
    }
    AudioSystem audio;  // before the scene, so sources find its mixer
    Scene scene;
    // Holds a reference to the scene and so is declared after it. Destruction runs in reverse: the
    // loop goes first, then the scene with its sources, and the mixer they use last.
    FrameLoop loop{scene};
};

struct Capture {
    std::vector<float> samples;
    // A static function, since the device takes a plain function pointer; the Capture comes back
    // through user. Each frame is two interleaved floats.
    static void Sink(const float* s, int frames, void* user) {
        auto* c = static_cast<Capture*>(user);
        c->samples.insert(c->samples.end(), s, s + frames * 2);
    }
};

}  // namespace

TEST_F(AudioSourceTest, HeadlessRunsOnTheNullDeviceAtTheGameClock) {
    EXPECT_TRUE(audio.UsingNullDevice());
    loop.RunFor(1.0f, 60);
    // One second of real time is 46.875 buffers of 1 024 frames.
    EXPECT_EQ(audio.Device()->BuffersRendered(), 46);
    EXPECT_EQ(audio.Underruns(), 0);
}

TEST_F(AudioSourceTest, OneShotRunsOutOnTheRealClock) {
    auto clip = Constant(0.5f, 0.5f);
    auto& src = scene.CreateObject("s").AddComponent<AudioSource>();
    ASSERT_GE(src.Voice(), 0);
    src.SetClip(clip.get());
    EXPECT_FLOAT_EQ(src.ClipLength(), 0.5f);
    // Slow motion does not slow the sound down.
    Time::SetTimeScale(0.1f);
    src.Play();
    EXPECT_TRUE(src.IsPlaying());
    EXPECT_DOUBLE_EQ(src.Time(), 0.0);
    loop.RunFor(0.25f, 60);
    EXPECT_TRUE(src.IsPlaying());
    // A buffer of 1024 frames lasts about 21 ms, so the reported position can be that far from the
    // time run; 0.03 covers it.
    EXPECT_NEAR(src.Time(), 0.25, 0.03);
    loop.RunFor(0.3f, 60);
    // 0.25 + 0.3 = 0.55 s of real time outlasts the 0.5 s clip. On the slowed clock a mere 0.055 s
    // would have passed.
    EXPECT_FALSE(src.IsPlaying());
}

TEST_F(AudioSourceTest, TimeSetBeforePlayIsTheStart) {
    auto clip = Constant(0.5f, 2.0f);
    auto& src = scene.CreateObject("s").AddComponent<AudioSource>();
    src.SetClip(clip.get());
    src.SetTime(1.5);
    src.Play();
    EXPECT_DOUBLE_EQ(src.Time(), 1.5);
    loop.RunFor(0.2f, 60);
    EXPECT_NEAR(src.Time(), 1.7, 0.03);
    // Set during playback, the time moves the running voice; one frame is run before the new
    // position is read.
    src.SetTime(0.1);
    loop.RunFrame(1.0f / 60.0f);
    EXPECT_NEAR(src.Time(), 0.1, 0.03);
    src.Stop();
    EXPECT_FALSE(src.IsPlaying());
}

TEST_F(AudioSourceTest, DeactivatingTheObjectStopsTheSound) {
    auto clip = Constant(0.5f, 2.0f);
    auto& obj = scene.CreateObject("s");
    auto& src = obj.AddComponent<AudioSource>();
    src.SetClip(clip.get());
    src.SetLoop(true);
    src.Play();
    loop.RunFor(0.1f, 60);
    obj.SetActive(false);
    // The source reports stopped at once, while its voice may still be fading in the mixer, which
    // is why more frames run before the mixer is checked. The clip loops, so it could not have
    // ended on its own.
    EXPECT_FALSE(src.IsPlaying());
    loop.RunFor(0.1f, 60);
    EXPECT_EQ(audio.Mixer().PlayingVoices(), 0);
}

TEST_F(AudioSourceTest, PlayWithoutAClipDoesNothing) {
    auto& src = scene.CreateObject("s").AddComponent<AudioSource>();
    src.Play();
    EXPECT_FALSE(src.IsPlaying());
    EXPECT_FLOAT_EQ(src.ClipLength(), 0.0f);
}

TEST_F(AudioSourceTest, SpatialBlendPansAndAttenuatesFromTheListener) {
    auto& cam = scene.CreateObject("camera");
    cam.transform().SetPosition({0, 0, -10});
    cam.AddComponent<AudioListener>();
    auto& obj = scene.CreateObject("s");
    auto& src = obj.AddComponent<AudioSource>();
    // Level falls as minimum over distance: from z = -10 to z = 10 is 20 units, giving 10 / 20 =
    // 0.5. Distance is held at 100 beyond the maximum, so the floor is 10 / 100 = 0.1.
    src.MinDistance = 10.0f;
    src.MaxDistance = 100.0f;

    struct Case {
        Vector3 position;
        float blend;
        float left, right;
    } cases[] = {
        {{0, 0, 0}, 1.0f, 1.0f, 1.0f},      // straight ahead at the minimum distance
        {{0, 0, 10}, 1.0f, 0.5f, 0.5f},     // twice as far: half the level
        {{10, 0, -10}, 1.0f, 0.0f, 1.0f},   // hard right
        {{-10, 0, -10}, 1.0f, 1.0f, 0.0f},  // hard left
        {{10, 0, -10}, 0.0f, 1.0f, 1.0f},   // flat: position ignored
        {{10, 0, -10}, 0.5f, 0.5f, 1.0f},   // half way
        {{0, 0, 1000}, 1.0f, 0.1f, 0.1f},   // beyond the maximum distance: held there
    };
    for (const auto& c : cases) {
        obj.transform().SetPosition(c.position);
        // The blend mixes the flat gain of 1 with the spatial one per channel: hard right at 0.5
        // gives left (1 + 0) / 2 = 0.5 and leaves right at 1.
        src.SetSpatialBlend(c.blend);
        float l, r;
        src.ComputeGains(l, r);
        EXPECT_NEAR(l, c.left, 1e-4f)
            << c.position.x << "," << c.position.z << " blend " << c.blend;
        EXPECT_NEAR(r, c.right, 1e-4f)
            << c.position.x << "," << c.position.z << " blend " << c.blend;
    }
    // The listener's orientation counts: turned half round, right becomes left.
    cam.transform().SetRotation(Quaternion::Euler(0, 180, 0));
    obj.transform().SetPosition({10, 0, -10});
    src.SetSpatialBlend(1.0f);
    float l, r;
    src.ComputeGains(l, r);
    EXPECT_NEAR(l, 1.0f, 1e-4f);
    EXPECT_NEAR(r, 0.0f, 1e-4f);
}

TEST_F(AudioSourceTest, RenderedOutputFollowsGroupAndVolume) {
    Capture cap;
    // The cast holds because the fixture starts the audio system headless, which selects the null
    // device.
    static_cast<NullAudioDevice*>(audio.Device())->SetSink(&Capture::Sink, &cap);
    auto clip = Constant(0.5f, 2.0f);
    auto& src = scene.CreateObject("s").AddComponent<AudioSource>();
    src.SetClip(clip.get());
    src.SetOutputAudioMixerGroup(&audio.Mixer().Music());
    audio.Mixer().SetFloat("MusicVolume", -6.0206f);
    src.SetVolume(0.5f);
    src.Play();
    loop.RunFor(0.2f, 60);
    ASSERT_GT(cap.samples.size(), 4096u);
    // Clip 0.5, volume 0.5 and a group gain of 0.5 multiply to 0.125. Index 4000 is the left
    // sample of frame 2000, in the second buffer and so past a gain ramp over the first.
    EXPECT_NEAR(cap.samples[4000], 0.125f, 1e-4f);
}
