// The run's controller: game state, the raft's forward velocity (the world's scroll speed), the
// distance sailed, the difficulty factor, the recycling of spawned objects, and the run's life
// cycle with the ocean fade while the raft is deep.
#pragma once

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/routine/Routine.h"
#include "game/framework/BaseComponent.h"
#include "game/framework/Enums.h"
#include "game/framework/Events.h"
#include "game/world/LevelConfig.h"
#include "game/world/WorldConfig.h"
#include "game/world/WorldSpawnSettings.h"

namespace engine {
class Transform;
}

namespace game {

class IRunCharacter;
class IRunMilestones;
class IRunLightning;
class IRunOcean;
class IWeatherEmitter;
class IRunSpawner;
class KeyedPoolable;
class MilestoneAsset;
class Poolable;

class WorldManager : public BaseComponent, public WorldSpawnSettings {
public:
    static WorldManager* Instance;
    static constexpr std::array<int, 4> EventTypes = {
        Events::Game::Spawned, Events::Game::Defeat, Events::Game::GameOver, Events::Game::Cleanup};

    WorldManager();
    ~WorldManager() override;

    // Designer-set.
    game::LevelConfig LevelConfig{};
    WorldConfig Config{};
    float MetersPerPoint = 1.0f;
    float MinTrackRange = -40.0f;
    // Raft height at or below which the ocean fades, and the limits of its opacity.
    float TransparentOceanDepth = -2.0f;
    float MinOceanOpacity = 0.3f;
    float MaxOceanOpacity = 1.0f;

    // Scene references. Without a character no one respawns; without milestones every run starts
    // from 0; without an ocean there is no start wave and no fade.
    IRunCharacter* Character = nullptr;
    const IRunMilestones* Milestones = nullptr;
    IRunOcean* Ocean = nullptr;
    // The storm and the weather emitters (for the themes); rain and snow are told every change of
    // the world velocity.
    IRunLightning* Lightning = nullptr;
    IWeatherEmitter* RainParticles = nullptr;
    IWeatherEmitter* SnowParticles = nullptr;
    IWeatherEmitter* StarParticles = nullptr;

    // Without a spawner nothing is spawned.
    IRunSpawner* Spawner = nullptr;

    // Seconds of game time after the first frame at which the first run starts.
    static constexpr float StartDelay = 4.0f;

    // Kept.
    Enums::GameState GameState = Enums::GameState::Loading;
    float StartingDistance = 0.0f;
    float OverrideVelocity = 0.0f;
    std::vector<Poolable*> TrackedObjects;
    // Game times at which the next item of each kind may come.
    float NextBomb = 0.0f;
    float NextShark = 0.0f;
    float NextFish = 0.0f;
    float NextBird = 0.0f;
    float NextEagle = 0.0f;
    float NextPentapus = 0.0f;
    float NextMantaray = 0.0f;
    float NextIceberg = 0.0f;
    // Per world-item pool key: the game time or distance at which it is next due.
    std::unordered_map<std::string, float> NextWorldItemInterval;

    float CharacterVelocity() const { return _characterVelocity; }
    float Distance() const { return _distance; }
    void SetDistance(float distance) { _distance = distance; }
    float WorldVelocity() const { return -_characterVelocity; }
    float DistanceTravelled() const { return _distance - StartingDistance; }
    int DistanceInMeters() const { return static_cast<int>(_distance * MetersPerPoint); }
    int DistanceTravelledInMeters() const {
        return static_cast<int>((_distance - StartingDistance) * MetersPerPoint);
    }

    void OnCreate() override;
    // Sets the ocean and the velocity up and starts every routine of the run, the start routine
    // first.
    void OnFirstFrame() override;
    void OnFixedStep() override;
    void SubscribeEvents() override;
    void OnEvent(int eventName, const Payload& data) override;

    void SetVelocity(float velocity);
    void ModifyVelocity(float velocity);
    engine::Routine DoSlowToMinVelocity(float duration);
    engine::Routine ToOverrideVelocity(float velocity, float duration, bool resetOnComplete);
    void ClearOverrideVelocity() { OverrideVelocity = 0.0f; }
    float GetDifficultyFactor(float maxFactor, float minDistance) const;
    void TrackObject(Poolable* poolable) { TrackedObjects.push_back(poolable); }
    engine::Routine TrackObjects();
    // One recycling pass over the tracked objects.
    void RecycleTrackedObjects();

    // Starts a run from the milestone's start distance, or from 0 without one.
    void Retry(const MilestoneAsset* milestone);
    // How the game-over screen starts the next run: Retry, then Game.Retry with the same
    // milestone.
    void StartNextRun(const MilestoneAsset* milestone);
    void OnSpawned();
    void OnCleanup();
    // The ocean fade: down while the living raft is deep, back up otherwise.
    engine::Routine TrackCharacterDepth();

    // Each read draws a new wait, shortened as the difficulty grows.
    float BombInterval() const;
    float SharkInterval() const;
    float FishInterval() const;
    float BirdInterval() const;
    float EagleInterval() const;
    float PentapusInterval() const;
    float MantarayInterval() const;
    float IcebergInterval() const;
    float BombRetryInterval() const { return LevelConfig.Bomb.RetryInterval; }
    float SharkRetryInterval() const { return LevelConfig.Shark.RetryInterval; }
    float PentapusRetryInterval() const { return LevelConfig.Pentapus.RetryInterval; }
    float MantarayRetryInterval() const { return LevelConfig.Mantaray.RetryInterval; }
    float IcebergRetryInterval() const { return LevelConfig.Iceberg.RetryInterval; }
    // Next bomb = now + interval, or now + BombInterval when the interval is 0.
    void SetNextBomb(float interval);
    // The timer of that kind = now + its interval.
    void SetNextShark();
    void SetNextFish();
    void SetNextBird();
    void SetNextEagle();
    void SetNextPentapus();
    void SetNextMantaray();
    void SetNextIceberg();

    // Whether a parked object or a prototype of that key is there to take; a key without one is
    // logged once, so that a kind nobody provides is skipped rather than fatal.
    bool HasPool(const std::string& key);
    // A pooled object of that key, activated; null when HasPool says no.
    KeyedPoolable* TakePooled(const std::string& key);
    // A warning marker at unit scale, offset units above the target, travelling with it as its
    // child; null without warning markers.
    KeyedPoolable* AttachWarning(engine::Transform& target, float offset);
    // The first tracked object of that pool key, or null.
    Poolable* GetTracked(const std::string& key) const;
    Poolable* GetBomb() const { return GetTracked(BombKey); }
    Poolable* GetIceberg() const { return GetTracked(IcebergKey); }
    // An iceberg strictly between IcebergMinX and IcebergMaxX.
    bool IcebergOnScreen() const;
    // A tracked fish strictly between minX and maxX.
    bool FishOnScreen(float minX, float maxX) const;

private:
    engine::Routine StartFirstRun();
    float Interval(const SpawnTiming& timing, float minDistance) const;

    float _characterVelocity = 0.0f;
    float _distance = 0.0f;
    // Pool keys already reported as missing.
    std::vector<int> _missingPools;
};

}  // namespace game
