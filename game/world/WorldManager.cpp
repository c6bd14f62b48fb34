/*
 * Drives each run: Retry sets the starting distance and asks the raft to respawn, the Spawned
 * event then begins play and draws new waits, and GameOver ends it. Each fixed step adds velocity
 * to the distance, which feeds the difficulty factor that scales the waits. Routines started on
 * the first frame launch the first run, fade the sea and recycle objects. Lookups, recycling and
 * cleanup all work on TrackedObjects, so a spawned object must be in that list to be seen by them.
 */
#include "game/world/WorldManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/time/FramePacer.h"
#include "engine/time/Time.h"
#include "game/framework/ComponentManager.h"
#include "game/framework/Constants.h"
#include "game/framework/DifficultyFactor.h"
#include "game/framework/EventManager.h"
#include "game/framework/KeyedPoolable.h"
#include "game/framework/MathfExtensions.h"
#include "game/framework/Poolable.h"
#include "game/framework/PoolableKeyFactory.h"
#include "game/world/ICleanupItem.h"
#include "game/world/IRunCharacter.h"
#include "game/world/IRunMilestones.h"
#include "game/world/IRunOcean.h"
#include "game/world/IRunSpawner.h"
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
    TrackedObjects.reserve(256);
    NextWorldItemInterval.reserve(5);
    _missingPools.reserve(16);
}

WorldManager::~WorldManager() {
    // Cleared only while it still points here, so destroying an older manager does not unregister
    // a newer one.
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
    // Each pool key gets its id now: the first lookup of a key stores it, and a run must not.
    for (const std::string* key : {&MountainKey, &BackMountainKey, &BombKey, &PentapusKey,
                                   &MantarayKey, &IcebergKey, &WarningKey, &FishKey, &BirdKey})
        PoolableKeyFactory::Get(*key);
    for (const WorldItemConfig& item : WorldSpawnConfigs) PoolableKeyFactory::Get(item.PoolableKey);
    StartRoutine(StartFirstRun());
    StartRoutine(TrackObjects());
    if (Spawner) Spawner->StartSchedules();
    StartRoutine(TrackCharacterDepth());
    if (Spawner) Spawner->PlaceStartingMountains();
}

engine::Routine WorldManager::StartFirstRun() {
    co_await engine::Yield::WaitSeconds(StartDelay);
    const MilestoneAsset* checkpoint = Milestones ? Milestones->CheckpointMilestone() : nullptr;
    // Here the event goes out before Retry, the reverse of StartNextRun, so the distance and game
    // state are not yet those of the run when it is fired.
    EventManager::Global()->Fire(Events::Game::Start, MilestonePayload(checkpoint));
    Retry(checkpoint);
}

void WorldManager::Retry(const MilestoneAsset* milestone) {
    const float start = milestone ? milestone->StartDistance : 0.0f;
    // Both values get the same start, so DistanceTravelled begins at 0 while Distance keeps the
    // place on the course: 20 units sailed from a milestone at 500 give 520 and 20.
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
    // Every world item is due at once. Zeroing the entries is the same as emptying the map (a
    // missing entry starts at 0) and keeps its nodes, so a new run allocates nothing.
    for (auto& entry : NextWorldItemInterval) entry.second = 0.0f;
    // An override left from the last run could otherwise keep ModifyVelocity ignoring changes in
    // the new one.
    OverrideVelocity = 0.0f;
    // The distance covered while respawning does not count.
    _distance = StartingDistance;
}

void WorldManager::OnCleanup() {
    for (int i = 0; i < static_cast<int>(TrackedObjects.size()); ++i) {
        Poolable* p = TrackedObjects[static_cast<std::size_t>(i)];
        if (dynamic_cast<ICleanupItem*>(p)) {
            p->Deactivate();
            // Stepping back after the erase revisits the slot the next object moved into: with
            // index 2 removed, the old index 3 is now at 2 and would otherwise be skipped.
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
            // Opacity moves by 1 per second: with the default limits, going from 1.0 to 0.3 takes
            // about 0.7 seconds.
            opacity -= dt;
        } else if (!deep && opacity < MaxOceanOpacity) {
            opacity += dt;
        } else {
            co_await Wait::Tenth;
            continue;
        }
        // A step can overshoot: 0.31 less a frame of 0.02 is 0.29, which the clamp holds at 0.3.
        opacity = std::clamp(opacity, MinOceanOpacity, MaxOceanOpacity);
        if (Ocean) Ocean->SetOpacity(opacity);
        co_await engine::Yield::NextFrame();
    }
}

// The draw is scaled by the difficulty at the present distance: 6 seconds drawn with a factor of
// 0.5 give a wait of 3.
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
// Fish, birds and eagles count their difficulty from 0 instead of their MinDistance, unlike the
// other kinds.
float WorldManager::FishInterval() const {
    return Interval(LevelConfig.Fish, 0.0f);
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
float WorldManager::MantarayInterval() const {
    return Interval(LevelConfig.Mantaray, LevelConfig.Mantaray.MinDistance);
}
float WorldManager::IcebergInterval() const {
    return Interval(LevelConfig.Iceberg, LevelConfig.Iceberg.MinDistance);
}

void WorldManager::SetNextBomb(float interval) {
    const float now = static_cast<float>(engine::Time::GameTime());
    // The test is for exactly 0, so a retry interval of 0 also becomes a full new draw. At game
    // time 30, an interval of 2 makes the bomb due at 32.
    NextBomb = now + (interval == 0.0f ? BombInterval() : interval);
}

namespace {
float Now() {
    return static_cast<float>(engine::Time::GameTime());
}
}  // namespace

void WorldManager::SetNextShark() {
    NextShark = Now() + SharkInterval();
}
void WorldManager::SetNextFish() {
    NextFish = Now() + FishInterval();
}
void WorldManager::SetNextBird() {
    NextBird = Now() + BirdInterval();
}
void WorldManager::SetNextEagle() {
    NextEagle = Now() + EagleInterval();
}
void WorldManager::SetNextPentapus() {
    NextPentapus = Now() + PentapusInterval();
}
void WorldManager::SetNextMantaray() {
    NextMantaray = Now() + MantarayInterval();
}
void WorldManager::SetNextIceberg() {
    NextIceberg = Now() + IcebergInterval();
}

// Either GetPoolable has something for the id or one object in its pool is parked. Without a
// ComponentManager the answer is no, so TakePooled can use the instance unchecked after a yes.
bool WorldManager::HasPool(const std::string& key) {
    ComponentManager* registry = ComponentManager::Instance;
    const int id = PoolableKeyFactory::Get(key);
    bool available = false;
    if (registry) {
        available = registry->GetPoolable(id) != nullptr;
        if (const std::vector<Poolable*>* pool = registry->Pool(id); pool && !available)
            for (const Poolable* p : *pool) available = available || p->Pooled();
    }
    if (available) return true;
    // Remembered ids silence only the log; availability is worked out afresh on each call, so a
    // pool that appears later is found.
    for (int missing : _missingPools)
        if (missing == id) return false;
    _missingPools.push_back(id);
    engine::Log::Debug("nothing to spawn under the pool key \"%s\": skipped", key.c_str());
    return false;
}

KeyedPoolable* WorldManager::TakePooled(const std::string& key) {
    if (!HasPool(key)) return nullptr;
    return ComponentManager::Instance->GetPooledComponent<KeyedPoolable>(
        PoolableKeyFactory::Get(key));
}

KeyedPoolable* WorldManager::AttachWarning(engine::Transform& target, float offset) {
    KeyedPoolable* warning = TakePooled(WarningKey);
    if (!warning) return nullptr;
    engine::Transform& t = warning->transform();
    t.SetLocalScale(engine::Vector3::One());
    t.SetPosition(target.Position() + engine::Vector3{0.0f, offset, 0.0f});
    t.SetParent(&target, true);
    return warning;
}

Poolable* WorldManager::GetTracked(const std::string& key) const {
    const int id = PoolableKeyFactory::Get(key);
    for (Poolable* p : TrackedObjects)
        if (p->PoolableKey() == id) return p;
    return nullptr;
}

bool WorldManager::IcebergOnScreen() const {
    const Poolable* iceberg = GetIceberg();
    // Only the iceberg GetTracked finds first is judged, whereas FishOnScreen tries each tracked
    // fish until one lies in range.
    if (!iceberg) return false;
    const float x = iceberg->transform().Position().x;
    return IcebergMinX < x && x < IcebergMaxX;
}

bool WorldManager::FishOnScreen(float minX, float maxX) const {
    const int id = PoolableKeyFactory::Get(FishKey);
    for (Poolable* p : TrackedObjects) {
        if (p->PoolableKey() != id) continue;
        const float x = p->transform().Position().x;
        if (minX < x && x < maxX) return true;
    }
    return false;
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
    // Runs in every game state, respawning included, which is why OnSpawned puts the distance
    // back. At velocity 10, a step of 0.02 seconds adds 0.2 units.
    _distance += _characterVelocity * engine::Time::FixedDeltaTime();
}

void WorldManager::SetVelocity(float velocity) {
    // Not clamped: callers that must stay within the Config limits go through ModifyVelocity. The
    // emitters get the opposite sign because the world scrolls against the raft.
    _characterVelocity = velocity;
    if (RainParticles) RainParticles->SetWorldVelocity(-velocity);
    if (SnowParticles) SnowParticles->SetWorldVelocity(-velocity);
}

void WorldManager::ModifyVelocity(float velocity) {
    // While an override beyond 0.1 either way is set, relative changes are dropped, not saved for
    // later.
    if (std::fabs(OverrideVelocity) > 0.1f) return;
    SetVelocity(std::clamp(_characterVelocity + velocity, Config.MinVelocity, Config.MaxVelocity));
}

engine::Routine WorldManager::DoSlowToMinVelocity(float duration) {
    // ModifyVelocity would drop the steps below if an override were still set.
    OverrideVelocity = 0.0f;
    // Sheds the whole surplus in the given time, which must be above 0: from 12 to a minimum of 4
    // over 2 seconds is 4 per second, or 0.08 in a frame of 0.02. The last frame can run past the
    // duration, where ModifyVelocity's clamp holds the minimum.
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
    // Set before the first step so that ModifyVelocity stops interfering at once; the eased
    // velocity goes through SetVelocity, which the override does not block.
    OverrideVelocity = velocity;
    const float start = _characterVelocity;
    float elapsed = 0.0f;
    while (elapsed <= duration) {
        elapsed += engine::Time::DeltaTime();
        SetVelocity(MathfExtensions::EaseOut(start, velocity, elapsed / duration, 2.0f));
        co_await engine::Yield::NextFrame();
    }
    // Without the reset the override stays in force after the easing, until ClearOverrideVelocity,
    // DoSlowToMinVelocity, another override or OnSpawned replaces it.
    if (resetOnComplete) OverrideVelocity = 0.0f;
}

float WorldManager::GetDifficultyFactor(float maxFactor, float minDistance) const {
    // Judged by the place on the course, not the distance sailed in this run, so a run from a
    // checkpoint starts with the difficulty of that point.
    return DifficultyFactor(_distance, minDistance, LevelConfig.MaxDifficultyDistance, maxFactor);
}

void WorldManager::RecycleTrackedObjects() {
    for (int i = 0; i < static_cast<int>(TrackedObjects.size()); ++i) {
        Poolable* p = TrackedObjects[static_cast<std::size_t>(i)];
        // Objects that went back to their pool by themselves (a pickup, a stingray at the end of
        // its path) leave the list too, or it would hold them twice once they are used again.
        if (p->Pooled()) {
            TrackedObjects.erase(TrackedObjects.begin() + i);
            --i;
        } else if (p->transform().Position().x < MinTrackRange) {
            // Objects already in their pool were handled above, so none is deactivated a second
            // time here.
            p->Deactivate();
            TrackedObjects.erase(TrackedObjects.begin() + i);
            --i;
        }
    }
}

engine::Routine WorldManager::TrackObjects() {
    for (;;) {
        RecycleTrackedObjects();
        co_await Wait::One;
    }
}

}  // namespace game
