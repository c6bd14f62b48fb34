#include "game/world/WorldManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/framework/Constants.h"
#include "game/framework/DifficultyFactor.h"
#include "game/framework/EventManager.h"
#include "game/framework/MathfExtensions.h"
#include "game/framework/Poolable.h"

namespace game {

WorldManager* WorldManager::Instance = nullptr;

WorldManager::WorldManager() {
    TrackedObjects.reserve(10);
}

WorldManager::~WorldManager() {
    if (Instance == this) Instance = nullptr;
}

void WorldManager::OnCreate() {
    BaseComponent::OnCreate();
    Instance = this;
}

void WorldManager::OnFirstFrame() {
    StartRoutine(TrackObjects());
}

void WorldManager::SubscribeEvents() {
    EventManager::Global()->Subscribe(this, EventTypes);
}

void WorldManager::OnEvent(int eventName, const Payload& /*data*/) {
    switch (eventName) {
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

engine::Routine WorldManager::TrackObjects() {
    for (;;) {
        RecycleTrackedObjects();
        co_await Wait::One;
    }
}

}  // namespace game
