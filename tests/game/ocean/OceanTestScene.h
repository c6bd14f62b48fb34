// A small scene with a sea and its wave spawner, read through stand-in readers, for the ocean
// suites.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "game/framework/ComponentManager.h"
#include "game/ocean/OceanMesh.h"
#include "game/ocean/StandInWaveReaders.h"
#include "game/ocean/WaveManager.h"
#include "tests/game/GameContextFixture.h"

namespace oceantest {

// Records what the spawner does with the sounds it takes.
struct FakeSound : game::IWaveSound {
    engine::Vector3 Position{};
    float Pitch = 0.0f, Volume = 0.0f;
    bool Playing = false;
    bool Pooled = true;
    void SetPosition(const engine::Vector3& p) override { Position = p; }
    void SetPitch(float p) override { Pitch = p; }
    void SetVolume(float v) override { Volume = v; }
    void Play() override { Playing = true; }
    void Stop() override {
        Playing = false;
        Pooled = true;
    }
};

struct FakeSoundPool : game::IWaveSoundPool {
    std::vector<FakeSound> Sounds = std::vector<FakeSound>(16);
    std::string LastKey;
    int Requests = 0;
    game::IWaveSound* GetSound(std::string_view key) override {
        LastKey = std::string(key);
        ++Requests;
        for (FakeSound& s : Sounds)
            if (s.Pooled) {
                s.Pooled = false;
                return &s;
            }
        return nullptr;
    }
    int InUse() const {
        int n = 0;
        for (const FakeSound& s : Sounds) n += s.Pooled ? 0 : 1;
        return n;
    }
};

// A record whose ranges are single values, so a spawned wave's shape is known exactly.
inline game::WaveConfig FixedConfig(game::Enums::WaveType type, float width, float ratio,
                                    float profile, float spacing) {
    game::WaveConfig c;
    c.WaveType = type;
    c.MinWidth = c.MaxWidth = width;
    c.MinRatio = c.MaxRatio = ratio;
    c.MinProfile = c.MaxProfile = profile;
    c.MinSpacing = c.MaxSpacing = spacing;
    return c;
}

class OceanScene {
public:
    explicit OceanScene(float sizeX = 100.0f) {
        game::testing::StartContext(scene, false);
        engine::Random::Seed(7);
        scene.CreateObject("Registry").AddComponent<game::ComponentManager>();
        engine::GameObject& sea = scene.CreateObject("Ocean");
        ocean = &sea.AddComponent<game::OceanMesh>();
        ocean->Config.Size = {sizeX, 1.0f, 10.0f};
        ocean->Config.VertexSpacing = {2.0f, 0.0f, 2.0f};
        ocean->Config.WaveDepth = 20.0f;
        ocean->Config.FlowResetDistance = 1.0e9f;
        ocean->Readers = &readers;
        waves = &scene.CreateObject("Waves").AddComponent<game::WaveManager>();
        waves->Ocean = ocean;
        waves->Readers = &readers;
        waves->SoundPool = &sounds;
        waves->Config.FlattenWaveSpeed = 2.0f;
        waves->Config.WaveSoundKey = "WaveSound";
        ocean->Waves = waves;
    }

    // Runs the spawner frame after frame until a new wave enters or the frame budget runs out.
    int FramesUntilNextWave(int maxFrames = 2000, float dt = 1.0f / 60.0f) {
        // Every spawn asks the pool for its sound once; waves may leave in the same frame.
        int before = sounds.Requests;
        for (int frame = 1; frame <= maxFrames; ++frame) {
            waves->ProcessWaves(dt);
            if (sounds.Requests > before) return frame;
        }
        return -1;
    }

    engine::Scene scene;
    game::StandInWaveReaders readers;
    FakeSoundPool sounds;
    game::OceanMesh* ocean = nullptr;
    game::WaveManager* waves = nullptr;
};

}  // namespace oceantest
