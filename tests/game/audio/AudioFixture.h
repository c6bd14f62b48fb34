// A game scene on a fresh context (the registry and the global bus), the null audio device and
// the game's sound objects.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "game/audio/GameAudio.h"
#include "game/audio/Orchestrator.h"
#include "game/audio/SoundManager.h"
#include "game/framework/CachedPrefs.h"
#include "game/framework/ComponentManager.h"
#include "game/framework/EventManager.h"
#include "game/framework/PoolableKeyFactory.h"
#include "tests/game/GameContextFixture.h"

namespace game::testing {

// The loop works on the scene and runs the audio hooks, and the sound objects in the scene use the
// mixer. SetUp therefore builds audio, scene and loop in that order, and TearDown takes them down
// in reverse.
class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        GameAudio::Load(SWELLBOUND_SOURCE_DATA_DIR);
        GameAudio::RegisterPrototypes();
        audio = std::make_unique<engine::AudioSystem>();
        // Starts the null device; the music tests depend on this when they cast Device() to
        // NullAudioDevice.
        audio->Start(true);
        scene = std::make_unique<engine::Scene>();
        loop = std::make_unique<engine::FrameLoop>(*scene);
        loop->AddHooks(*audio);
        StartContext(*scene);
        GameAudio::AddToScene(*scene, audio->Mixer(), nullptr);
        manager = SoundManager::Instance;
        orchestrator = scene->FindComponent<Orchestrator>();
    }
    // The clips are the last member and so would be destroyed first. Resetting the scene here
    // makes sure that no sound source outlives the clip it plays.
    void TearDown() override {
        loop.reset();
        scene.reset();
        audio.reset();
    }

    // A clip of constant level, `seconds` long.
    const engine::AudioClip* MakeClip(float seconds, int channels = 1) {
        // The level lasts for seconds * 48000 frames: 17 seconds in stereo are 816000 frames, or
        // 1632000 samples. The fixture owns the clip, and the returned pointer stays valid as the
        // list grows.
        clips.push_back(std::make_unique<engine::AudioClip>(
            "test", channels,
            std::vector<float>(static_cast<std::size_t>(seconds * 48000.0f) * channels, 0.25f)));
        return clips.back().get();
    }
    void Run(float seconds) { loop->RunFor(seconds, 60); }
    // Runs 60 Hz frames until `done` holds, at most `maxFrames` of them; false if it never did.
    template <class Done>
    bool FramesUntil(Done done, int maxFrames = 1200) {
        // The condition is tested before each frame, so one that already holds runs no frame. The
        // default limit is 20 seconds of game time.
        for (int i = 0; i < maxFrames && !done(); ++i) loop->RunFrame(1.0f / 60.0f);
        return done();
    }
    float Param(const char* name) {
        float v = 0.0f;
        audio->Mixer().GetFloat(name, v);
        return v;
    }
    // Parked objects of a pool.
    int Parked(const char* key) {
        const auto* pool = ComponentManager::Instance->Pool(PoolableKeyFactory::Get(key));
        int n = 0;
        // A pool that was never made counts as having nothing parked.
        if (pool)
            for (Poolable* p : *pool) n += p->Pooled() ? 1 : 0;
        return n;
    }
    // Counts parked objects and those in use alike.
    int PoolSize(const char* key) {
        const auto* pool = ComponentManager::Instance->Pool(PoolableKeyFactory::Get(key));
        return pool ? static_cast<int>(pool->size()) : 0;
    }

    std::unique_ptr<engine::AudioSystem> audio;
    std::unique_ptr<engine::Scene> scene;
    std::unique_ptr<engine::FrameLoop> loop;
    // Belongs to the scene, as does the orchestrator below, so neither may be used after TearDown.
    SoundManager* manager = nullptr;
    Orchestrator* orchestrator = nullptr;
    std::vector<std::unique_ptr<engine::AudioClip>> clips;
};

}  // namespace game::testing
