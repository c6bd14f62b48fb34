#include "game/world/WorldManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/time/FramePacer.h"
#include "engine/time/Time.h"
#include "game/framework/Constants.h"
#include "game/framework/DifficultyFactor.h"
#include "game/framework/EventManager.h"
#include "game/framework/MathfExtensions.h"
#include "game/framework/Poolable.h"
#include "game/framework/PoolableKeyFactory.h"
#include "game/world/ICleanupItem.h"
#include "game/world/IRunCharacter.h"
#include "game/world/IRunMilestones.h"
#include "game/world/IRunOcean.h"
#include "game/world/IWeatherEmitter.h"
#include "game/world/MilestoneAsset.h"

namespace game {

namespace {

// No milestone travels as an empty payload.
Payload MilestonePayload(const MilestoneAsset* milestone) {
    return milestone ? Payload(milestone) : Payload();
}

}  // namespace

WorldManager* WorldManager::Instance = nullptr;

WorldManager::WorldManager() {
    TrackedObjects.reserve(10);
    NextWorldItemInterval.reserve(5);
}

WorldManager::~WorldManager() {
    if (Instance == this) Instance = nullptr;
}

void WorldManager::OnCreate() {
    BaseComponent::OnCreate();
    engine::FramePacer::SetTargetFrameRate(60);
    Instance = this;
}

void WorldManager::OnFirstFrame() {
    BaseComponent::OnFirstFrame();
    if (Ocean) Ocean->SetOpacity(MaxOceanOpacity);
    _characterVelocity = Config.InitialVelocity();
    StartRoutine(StartFirstRun());
    StartRoutine(TrackObjects());
    // The spawning schedules start here, in this order: bomb, shark, pentapus, stingray, the front
    // and back rows of mountains, fish, bird, eagle, iceberg, the world items.
    StartRoutine(TrackCharacterDepth());
    // Then the starting mountains of the front row and of the back row are placed.
}

engine::Routine WorldManager::StartFirstRun() {
    co_await engine::Yield::WaitSeconds(StartDelay);
    const MilestoneAsset* checkpoint = Milestones ? Milestones->CheckpointMilestone() : nullptr;
    EventManager::Global()->Fire(Events::Game::Start, MilestonePayload(checkpoint));
    Retry(checkpoint);
}

void WorldManager::Retry(const MilestoneAsset* milestone) {
    const float start = milestone ? milestone->StartDistance : 0.0f;
    _distance = start;
    StartingDistance = start;
    GameState = Enums::GameState::Spawning;
    if (Character) Character->OnRespawn();
    if (Ocean) Ocean->SpawnStartWave();
}

void WorldManager::StartNextRun(const MilestoneAsset* milestone) {
    Retry(milestone);
    EventManager::Global()->Fire(Events::Game::Retry, MilestonePayload(milestone));
}

void WorldManager::OnSpawned() {
    GameState = Enums::GameState::Playing;
    const float now = static_cast<float>(engine::Time::GameTime());
    // Each draws its own interval, in this order.
    NextShark = now + SharkInterval();
    SetNextBomb(0.0f);
    NextBird = now + BirdInterval();
    NextEagle = now + EagleInterval();
    NextPentapus = now + PentapusInterval();
    NextIceberg = now + IcebergInterval();
    NextWorldItemInterval.clear();
    OverrideVelocity = 0.0f;
    // The distance covered while respawning does not count.
    _distance = StartingDistance;
}

void WorldManager::OnCleanup() {
    for (int i = 0; i < static_cast<int>(TrackedObjects.size()); ++i) {
        Poolable* p = TrackedObjects[static_cast<std::size_t>(i)];
        if (dynamic_cast<ICleanupItem*>(p)) {
            p->Deactivate();
            TrackedObjects.erase(TrackedObjects.begin() + i);
            --i;
        }
    }
}

engine::Routine WorldManager::TrackCharacterDepth() {
    float opacity = Ocean ? Ocean->GetOpacity() : MaxOceanOpacity;
    for (;;) {
        const bool deep = Character &&
                          Character->RunCharacterState() == Enums::CharacterState::Alive &&
                          Character->RunCharacterHeight() <= TransparentOceanDepth;
        const float dt = engine::Time::DeltaTime();
        // A deep raft at the lowest opacity holds it: it must not flicker back up every other
        // frame.
        if (deep && opacity > MinOceanOpacity) {
            opacity -= dt;
        } else if (!deep && opacity < MaxOceanOpacity) {
            opacity += dt;
        } else {
            co_await Wait::Tenth;
            continue;
        }
        opacity = std::clamp(opacity, MinOceanOpacity, MaxOceanOpacity);
        if (Ocean) Ocean->SetOpacity(opacity);
        co_await engine::Yield::NextFrame();
    }
}

float WorldManager::Interval(const SpawnTiming& timing, float minDistance) const {
    return engine::Random::Range(timing.MinInterval, timing.MaxInterval) *
           GetDifficultyFactor(timing.IntervalFactor, minDistance);
}

float WorldManager::BombInterval() const {
    return Interval(LevelConfig.Bomb, LevelConfig.Bomb.MinDistance);
}
float WorldManager::SharkInterval() const {
    return Interval(LevelConfig.Shark, LevelConfig.Shark.MinDistance);
}
float WorldManager::BirdInterval() const {
    return Interval(LevelConfig.Bird, 0.0f);
}
float WorldManager::EagleInterval() const {
    return Interval(LevelConfig.Eagle, 0.0f);
}
float WorldManager::PentapusInterval() const {
    return Interval(LevelConfig.Pentapus, LevelConfig.Pentapus.MinDistance);
}
float WorldManager::IcebergInterval() const {
    return Interval(LevelConfig.Iceberg, LevelConfig.Iceberg.MinDistance);
}

void WorldManager::SetNextBomb(float interval) {
    const float now = static_cast<float>(engine::Time::GameTime());
    NextBomb = now + (interval == 0.0f ? BombInterval() : interval);
}

void WorldManager::SubscribeEvents() {
    EventManager::Global()->Subscribe(this, EventTypes);
}

void WorldManager::OnEvent(int eventName, const Payload& /*data*/) {
    switch (eventName) {
        case Events::Game::Spawned:
            OnSpawned();
            break;
        case Events::Game::Cleanup:
            OnCleanup();
            break;
        case Events::Game::GameOver:
            GameState = Enums::GameState::GameOver;
            break;
        default:
            break;
    }
}

void WorldManager::OnFixedStep() {
    _distance += _characterVelocity * engine::Time::FixedDeltaTime();
}

void WorldManager::SetVelocity(float velocity) {
    _characterVelocity = velocity;
    if (RainParticles) RainParticles->SetWorldVelocity(-velocity);
    if (SnowParticles) SnowParticles->SetWorldVelocity(-velocity);
}

void WorldManager::ModifyVelocity(float velocity) {
    if (std::fabs(OverrideVelocity) > 0.1f) return;
    SetVelocity(std::clamp(_characterVelocity + velocity, Config.MinVelocity, Config.MaxVelocity));
}

engine::Routine WorldManager::DoSlowToMinVelocity(float duration) {
    OverrideVelocity = 0.0f;
    const float rate = (_characterVelocity - Config.MinVelocity) / duration;
    float elapsed = 0.0f;
    while (elapsed <= duration) {
        float dt = engine::Time::DeltaTime();
        elapsed += dt;
        ModifyVelocity(-rate * dt);
        co_await engine::Yield::NextFrame();
    }
}

engine::Routine WorldManager::ToOverrideVelocity(float velocity, float duration,
                                                 bool resetOnComplete) {
    OverrideVelocity = velocity;
    const float start = _characterVelocity;
    float elapsed = 0.0f;
    while (elapsed <= duration) {
        elapsed += engine::Time::DeltaTime();
        SetVelocity(MathfExtensions::EaseOut(start, velocity, elapsed / duration, 2.0f));
        co_await engine::Yield::NextFrame();
    }
    if (resetOnComplete) OverrideVelocity = 0.0f;
}

float WorldManager::GetDifficultyFactor(float maxFactor, float minDistance) const {
    return DifficultyFactor(_distance, minDistance, LevelConfig.MaxDifficultyDistance, maxFactor);
}

void WorldManager::RecycleTrackedObjects() {
    for (int i = 0; i < static_cast<int>(TrackedObjects.size()); ++i) {
        Poolable* p = TrackedObjects[static_cast<std::size_t>(i)];
        if (p->transform().Position().x < MinTrackRange) {
            p->Deactivate();
            TrackedObjects.erase(TrackedObjects.begin() + i);
            --i;
        }
    }
}

Poolable* WorldManager::GetIceberg() const {
    const int key = PoolableKeyFactory::Get(IcebergKey);
    for (Poolable* p : TrackedObjects)
        if (p->PoolableKey() == key) return p;
    return nullptr;
}

engine::Routine WorldManager::TrackObjects() {
    for (;;) {
        RecycleTrackedObjects();
        co_await Wait::One;
    }
}

}  // namespace game
