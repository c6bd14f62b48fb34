// Decides when a milestone begins and ends: places its landmark, takes the hazards out of the run
// while it is sailed, stores the furthest milestone and the checkpoint, and announces the next one.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "game/framework/BaseComponent.h"
#include "game/framework/Events.h"
#include "game/player/IMilestoneProgress.h"
#include "game/world/IRunMilestones.h"
#include "game/world/MilestoneAsset.h"

namespace engine {
class AudioClip;
class AudioMixerGroup;
}  // namespace engine

namespace game {

class Floatable;
class Poolable;

class MilestoneManager : public BaseComponent, public IMilestoneProgress, public IRunMilestones {
public:
    static MilestoneManager* Instance;
    static constexpr std::array<int, 2> EventTypes = {Events::Game::Retry, Events::Game::GameOver};

    ~MilestoneManager() override;

    // Designer-set. The list is not resized once the manager runs: events carry its elements.
    std::vector<MilestoneAsset> Milestones;
    float ApproachMilestoneDistance = 0.0f;
    bool UseTestMilestone = false;
    int TestMilestone = 0;
    const engine::AudioClip* DiscoverAudio = nullptr;
    const engine::AudioMixerGroup* MixerGroup = nullptr;
    // The raft: its life state gates the check, its position is compared with the waves.
    const Floatable* Character = nullptr;

    // Kept.
    const MilestoneAsset* PassingMilestone = nullptr;

    const MilestoneAsset* CurrentMilestone() const override { return _currentMilestone; }
    const MilestoneAsset* InFrameCurrentMilestone() const { return _inFrameCurrentMilestone; }
    const MilestoneAsset* ApproachMilestone() const { return _approachMilestone; }
    Poolable* MilestoneObject() const { return _milestoneObject; }
    const MilestoneAsset* CurrentOrPassingMilestone() const {
        return _currentMilestone ? _currentMilestone : PassingMilestone;
    }
    // The stored furthest milestone and checkpoint; none for -1 or an index the list lacks.
    const MilestoneAsset* LastMilestone() const;
    const MilestoneAsset* CheckpointMilestone() const override;
    bool IsMilestoneInProgress() const override { return _currentMilestone != nullptr; }

    void OnCreate() override;
    void OnUpdate() override;
    void SubscribeEvents() override;
    void OnEvent(int eventName, const Payload& data) override;

    // The per-frame check while the raft is alive.
    void CheckMilestones();
    // Places the landmark of an already reached milestone, once per milestone on the course.
    void ShowPassingMilestone(const MilestoneAsset& milestone);

protected:
    virtual bool CharacterAlive() const;
    virtual engine::Vector3 CharacterPosition() const;
    virtual bool PositionIsPastLastWave(const engine::Vector3& position) const;

private:
    const MilestoneAsset* At(int index) const;
    int IndexOf(const MilestoneAsset* milestone) const;
    Poolable* PlaceLandmark(const MilestoneAsset& milestone);
    engine::Routine TrackMilestone(const MilestoneAsset* milestone);
    engine::Routine TrackPassingMilestone(const MilestoneAsset* milestone, Poolable* landmark);
    void EndMilestone();

    const MilestoneAsset* _currentMilestone = nullptr;
    const MilestoneAsset* _inFrameCurrentMilestone = nullptr;
    const MilestoneAsset* _approachMilestone = nullptr;
    Poolable* _milestoneObject = nullptr;
    engine::RoutineHandle _trackingRoutine{};
};

}  // namespace game
