// The run's controller: game state, the raft's forward velocity (the world's scroll speed), the
// distance sailed, the difficulty factor and the recycling of spawned objects.
#pragma once

#include <array>
#include <vector>

#include "engine/routine/Routine.h"
#include "game/framework/BaseComponent.h"
#include "game/framework/Enums.h"
#include "game/framework/Events.h"
#include "game/world/LevelConfig.h"
#include "game/world/WorldConfig.h"

namespace game {

class Poolable;

class WorldManager : public BaseComponent {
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

    // Kept.
    Enums::GameState GameState = Enums::GameState::Loading;
    float StartingDistance = 0.0f;
    float OverrideVelocity = 0.0f;
    std::vector<Poolable*> TrackedObjects;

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

private:
    float _characterVelocity = 0.0f;
    float _distance = 0.0f;
};

}  // namespace game
