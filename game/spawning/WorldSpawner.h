// The run controller's spawning schedules: one routine per kind of thing the sea carries, each
// waking at a fixed period, testing whether the run allows its item and the waves offer a place,
// then taking it from its pool, placing it and tracking it. Hazards are timed to reach the raft
// with a chosen point of a wave; the first hazards of each kind carry a warning marker.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/routine/Routine.h"
#include "game/framework/Enums.h"
#include "game/world/IRunSpawner.h"

namespace engine {
class Transform;
}

namespace game {

class ISpawnMilestones;
class ISpawnTheme;
class ISpawnTutorial;
class ISpawnedEagle;
class ISpawnedShark;
class KeyedPoolable;
class WaveManager;
class WorldManager;
struct WaveData;
struct WorldItemConfig;

class WorldSpawner : public engine::Component, public IRunSpawner {
public:
    // Periods of the schedules: while an item may come, and while the run forbids it.
    static constexpr float ActivePeriod = 0.1f;
    static constexpr float IdlePeriod = 1.0f;
    // Spare routine frames (largest size, count per size) kept parked once the schedules run.
    static constexpr std::size_t SpareRoutineFrameSize = 4096;
    static constexpr int SpareRoutineFrames = 24;
    // How far above a new hazard its warning floats.
    static constexpr float WarningOffset = 6.0f;

    // The controller the schedules belong to; the one on this object when left unset.
    WorldManager* World = nullptr;
    // The one shark and the one eagle of the scene; without one its schedule idles.
    ISpawnedShark* Shark = nullptr;
    ISpawnedEagle* Eagle = nullptr;
    // Without a tutorial the stored flag alone says whether the wave tutorial is done, and its
    // tap-a-wave step never is. Without themes only items meant for every theme come.
    const ISpawnTutorial* Tutorial = nullptr;
    const ISpawnTheme* Theme = nullptr;
    // The milestone manager's when left unset.
    const ISpawnMilestones* Milestones = nullptr;
    // The sea's spawner and height field; WaveManager::Instance when left unset.
    WaveManager* Waves = nullptr;
    // The raft, whose lane (local z) the shark aims at; lane 0 without one.
    const engine::Transform* CharacterTransform = nullptr;

    void OnCreate() override;

    void StartSchedules() override;
    void PlaceStartingMountains() override;

    engine::Routine BombSchedule();
    engine::Routine SharkSchedule();
    engine::Routine EagleSchedule();
    engine::Routine PentapusSchedule();
    engine::Routine MantaraySchedule();
    engine::Routine IcebergSchedule();
    engine::Routine FishSchedule();
    engine::Routine BirdSchedule();
    // The key is kept by value: the routine outlives any caller's string.
    engine::Routine MountainSchedule(std::string key, float velocityFactor,
                                     engine::Vector3 spawnPosition);
    engine::Routine WorldItemSchedule();

    // One pass of each schedule; true when it got past the run's gate (the schedule then waits
    // the active period, else the idle one).
    bool BombPass();
    bool SharkPass();
    bool EaglePass();
    void PentapusPass();
    void MantarayPass();
    bool IcebergPass();
    void WorldItemPass();
    // Fills a row from MountainStartRange left of its spawn position up to the front row's spawn x.
    void PlaceStartingMountains(const std::string& key, engine::Vector3 spawnPosition);

    // The x at which an object carried at the world velocity reaches x = 0 together with the
    // point of the wave now at x.
    float SpawnX(const WaveData& wave, float x) const;
    // Seconds until the point of the wave now at x reaches the raft.
    float TimeToMeet(const WaveData& wave, float x) const;

private:
    bool Playing() const;
    bool MilestoneCurrent() const;
    bool CharacterAlive() const;
    bool WaveTutorialComplete() const;
    const ISpawnMilestones* MilestoneSource() const;
    WaveManager* Sea() const;
    float OceanLength() const;
    engine::Vector3 FlowOffset() const;
    const WaveData* FirstWaveAt(float x) const;
    const WaveData* LastWave() const;
    // Places a mountain of that row with its left end at the position; returns its width.
    float PlaceMountain(const std::string& key, const engine::Vector3& position,
                        const float* velocityFactor);
    void SpawnWorldItems(const WorldItemConfig& config, float& nextDue);
    bool ThemeAllows(const WorldItemConfig& config) const;
};

}  // namespace game
