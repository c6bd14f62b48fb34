/*
 * Connects the tutorial with the rest of the scene through one component that serves two
 * interfaces. The lessons use it to read the raft, sea, world, shark and milestones and to call
 * the whale; the spawner uses it to read the tutorial's progress. Managers and the overlay are
 * looked up at each call, and their absence gives a neutral answer, so the component can be handed
 * out before the overlay is created.
 */
#include "game/scenes/TutorialSetup.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/framework/Poolable.h"
#include "game/framework/TutorialState.h"
#include "game/hazards/Shark.h"
#include "game/hazards/Whale.h"
#include "game/milestones/MilestoneManager.h"
#include "game/ocean/WaveManager.h"
#include "game/player/Raft.h"
#include "game/scenes/GameData.h"
#include "game/spawning/ISpawnTutorial.h"
#include "game/spawning/WorldSpawner.h"
#include "game/tutorial/ITutorialReaders.h"
#include "game/tutorial/TutorialOverlay.h"
#include "game/tutorial/TutorialOverlayView.h"
#include "game/tutorial/WaveIndicator.h"
#include "game/world/WorldManager.h"

namespace game {

namespace {

// What the lessons read of the scene, and what the bomb schedule reads of the lessons.
class GameTutorialReaders : public engine::Component,
                            public ITutorialReaders,
                            public ISpawnTutorial {
public:
    // The raft must be set before the first read, as the getters below use it unchecked; the whale
    // and the shark may be null. The scene's components are borrowed, not owned.
    const Raft* Character = nullptr;
    game::Whale* Whale = nullptr;
    const game::Shark* Shark = nullptr;

    engine::Vector3 RaftPosition() const override { return Character->transform().LocalPosition(); }
    float LastTap() const override { return Character->LastTap; }
    engine::Vector3 TouchPosition() const override { return Character->TouchPosition; }
    bool Jump() const override { return Character->Jump(); }
    bool IsFloating() const override { return Character->IsFloating(); }
    float BodyAngle() const override { return Character->BodyAngle; }
    Enums::CharacterState CharacterState() const override { return Character->CharacterState; }

    const WaveData* WaveAt(const engine::Vector3& position) const override {
        // Null means no sea or no wave at that position. Where several waves overlap, the first in
        // the manager's list is taken.
        if (!WaveManager::Instance) return nullptr;
        const std::vector<WaveData*>& waves =
            WaveManager::Instance->GetWavesAtAbsolutePosition(position);
        return waves.empty() ? nullptr : waves.front();
    }
    float PeakX(const WaveData& wave) const override {
        // The manager converts the stored peak into an absolute position; without one the stored x
        // is returned unconverted.
        return WaveManager::Instance
                   ? WaveManager::Instance->GetAbsolutePositionFromPosition(wave.WavePeakPosition).x
                   : wave.WavePeakPosition.x;
    }
    float SurfaceHeight(const engine::Vector3& position) const override {
        return WaveManager::Instance
                   ? WaveManager::Instance->GetWaveOffsetAtAbsolutePosition(position).y
                   : 0.0f;
    }

    float CharacterVelocity() const override {
        return WorldManager::Instance ? WorldManager::Instance->CharacterVelocity() : 0.0f;
    }
    bool BombAt(float& x) const override {
        const Poolable* bomb = WorldManager::Instance ? WorldManager::Instance->GetBomb() : nullptr;
        // `x` is written only when a bomb is found, so callers must check the result before using
        // it.
        if (!bomb) return false;
        x = bomb->transform().LocalPosition().x;
        return true;
    }
    bool FishOnScreen(float minX, float maxX) const override {
        // Without a world the answer is false, as if no fish were in the range.
        return WorldManager::Instance && WorldManager::Instance->FishOnScreen(minX, maxX);
    }
    bool SharkExited() const override {
        // A scene without a shark counts as one whose shark has already left, so waiting for its
        // exit cannot last for ever.
        return !Shark || Shark->State == Enums::AttackState::Exited;
    }
    bool MilestoneCurrent() const override {
        return MilestoneManager::Instance && MilestoneManager::Instance->CurrentMilestone();
    }
    void EmergeWhale() override {
        // Without a whale the request is dropped silently, and the caller gets no sign of it.
        if (Whale) Whale->Emerge();
    }

    bool TapWaveDone() const override {
        // False until the overlay exists, so the spawner sees the tap-wave lesson as not yet done.
        return TutorialOverlay::Instance && TutorialOverlay::Instance->TapWaveDone;
    }
    float BombInterval() const override {
        // Zero here means that there is no overlay to ask, though an overlay may also hold that
        // value itself.
        return TutorialOverlay::Instance ? TutorialOverlay::Instance->BombInterval : 0.0f;
    }
};

}  // namespace

// Needs the settings alone and no scene, so templates can be registered before the scene's objects
// are built.
void RegisterTutorialTemplates(const TutorialSettings& settings) {
    WaveIndicator::RegisterPrototypes(settings);
}

// The raft and whale are required, while the shark and spawner may be null. The pointers are kept,
// so all of them must live as long as the wiring object does.
TutorialOverlay& AddTutorial(engine::Scene& scene, const GameData& data, Raft& raft, Whale& whale,
                             const Shark* shark, WorldSpawner* spawner) {
    WaveIndicator::Prewarm(data.Tutorial);
    GameTutorialReaders& readers =
        scene.CreateObject("TutorialWiring")
            .AddComponentWith<GameTutorialReaders>([&](GameTutorialReaders& r) {
                r.Character = &raft;
                r.Whale = &whale;
                r.Shark = shark;
            });
    // The spawner now asks the readers about lessons; until the overlay below exists it gets the
    // defaults, false and zero.
    if (spawner) spawner->Tutorial = &readers;
    // Set before the overlay is created, so that code run during its creation already sees a scene
    // with a tutorial. Nothing here clears it again.
    TutorialState::InScene = true;
    // The overlay comes last because it takes the finished readers.
    return CreateTutorialOverlay(scene, data.Tutorial, &readers);
}

}  // namespace game
