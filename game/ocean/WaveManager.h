// The wave spawner and the sea-height field: live waves, their shapes, motion and the height
// queries.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Vector3.h"
#include "game/framework/BaseComponent.h"
#include "game/ocean/OceanSurface.h"
#include "game/ocean/OceanVertexPoint.h"
#include "game/ocean/WaveConfig.h"
#include "game/ocean/WaveData.h"
#include "game/ocean/WaveReaders.h"
#include "game/ocean/WaveSound.h"

namespace game {

class WaveManager : public BaseComponent {
public:
    static inline WaveManager* Instance = nullptr;
    // The spawner subscribes to no event.
    static constexpr std::array<int, 0> EventTypes{};
    // Every new wave travels left at this speed in wave coordinates.
    static constexpr float WaveTravelVelocity = -20.0f;

    WaveManager();
    ~WaveManager() override;

    // Designer fields.
    const IOceanSurface* Ocean = nullptr;
    WaveManagerConfig Config;
    // Readers of the rest of the game and the sound pool; null reads as a calm, lifeless world.
    const IWaveReaders* Readers = nullptr;
    IWaveSoundPool* SoundPool = nullptr;

    void OnCreate() override;

    // Query half: the height field and the conversions between absolute and wave coordinates.
    const std::vector<WaveData*>& GetWaves() const { return Waves; }
    engine::Vector3 GetPositionFromAbsolutePosition(const engine::Vector3& position) const;
    engine::Vector3 GetAbsolutePositionFromPosition(const engine::Vector3& position) const;
    // Both return one shared list that the next call of either clears and refills (the height
    // queries leave it alone).
    const std::vector<WaveData*>& GetWavesAtPosition(const engine::Vector3& position);
    const std::vector<WaveData*>& GetWavesAtAbsolutePosition(const engine::Vector3& position);
    static engine::Vector3 GetWaveOffsetAtPosition(const engine::Vector3& position,
                                                   const WaveData& wave);
    engine::Vector3 GetWaveOffsetAtAbsolutePosition(const engine::Vector3& position,
                                                    const WaveData* wave) const;
    engine::Vector3 GetWaveOffsetAtPosition(const engine::Vector3& position) const;
    engine::Vector3 GetWaveOffsetAtAbsolutePosition(const engine::Vector3& position) const;
    // Sets each grid point's WaveOffset to GetWaveOffsetAtPosition of its Point, wave by wave.
    void SetWaveOffsets(std::vector<OceanVertexPoint>& points) const;
    void OffsetWaves(const engine::Vector3& flowOffset);

    // Spawner half.
    void ProcessWaves(float deltaTime);
    void SpawnStartWave();
    WaveData* GetStartWave() const;
    bool PositionIsPastLastWave(const engine::Vector3& position) const;
    const WaveConfig* GetWaveConfig(Enums::WaveType waveType) const;
    Enums::WaveType GetRandomWaveType() const;
    void SpawnWaves();
    void StepWaves(float deltaTime);
    void FlattenWaves(float flattenSpeed, float deltaTime);
    WaveData* GetWaveData();
    // Fills the record cache up front, so that a run never has to make a record once warm.
    void PrewarmWaveRecords(int count);
    void CacheWaveConfig(WaveData* wave);
    void ApplyWaveSound(WaveData* wave);
    // Appends a wave of that shape as the newest one (scripted scenes, tools, tests).
    WaveData* AddWave(const WaveData& shape);

    // The bell of a wave's cross-section: 1 at the crest, 0 from t = 1 on.
    static float Bell(float t);

    int TutorialGlideWave = 0;
    int CurrentStack = 0;

    const std::vector<WaveData*>& GetWaveCache() const { return WaveCache; }

private:
    float Difficulty(float maxFactor, float minDistance) const;
    engine::Vector3 EntryCrest(float width) const;
    engine::Vector3 OceanOrigin() const;

    std::vector<WaveData*> Waves;
    std::vector<WaveData*> MatchingWaves;
    std::vector<WaveData*> WaveCache;
    // Owns every record ever made; Waves and WaveCache only point into it.
    std::vector<std::unique_ptr<WaveData>> _records;
};

}  // namespace game
