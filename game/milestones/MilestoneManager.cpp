/*
 * Compares the sailed distance with the milestone list on each update and starts a routine when a
 * stretch is entered. A stretch beyond the stored furthest index gets the full sequence of waiting
 * out the waves, saving, placing the landmark and timing the length; one already reached only gets
 * its landmark. The current milestone pointer keeps a second sequence from starting, and a retry
 * stops the routine and clears that state together. Milestones are passed around as pointers into
 * the list.
 */
#include "game/milestones/MilestoneManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/audio/SoundMaker.h"
#include "game/audio/SoundMakerOptions.h"
#include "game/audio/SoundManager.h"
#include "game/framework/CachedPrefs.h"
#include "game/framework/ComponentManager.h"
#include "game/framework/Constants.h"
#include "game/framework/EventManager.h"
#include "game/framework/LocalDataHelper.h"
#include "game/framework/Poolable.h"
#include "game/framework/PoolableKeyFactory.h"
#include "game/ocean/WaveManager.h"
#include "game/player/Floatable.h"
#include "game/world/WorldManager.h"

namespace game {

MilestoneManager* MilestoneManager::Instance = nullptr;

MilestoneManager::~MilestoneManager() {
    // A later instance may have taken the pointer over, and it must survive this one's end.
    if (Instance == this) Instance = nullptr;
}

void MilestoneManager::OnCreate() {
    BaseComponent::OnCreate();
    Instance = this;
    // Overwrites the stored progress. With 2, milestones 0 to 2 count as reached and 3 is the next
    // new one; with -1 none is reached.
    if (UseTestMilestone) {
        LocalDataHelper::SetFurthestMilestoneIndex(TestMilestone);
        LocalDataHelper::SetCheckpoint(TestMilestone);
    }
}

void MilestoneManager::SubscribeEvents() {
    EventManager::Global()->Subscribe(this, EventTypes);
}

const MilestoneAsset* MilestoneManager::At(int index) const {
    // A store written by a build with more milestones names indices this list does not have.
    if (index < 0 || index >= static_cast<int>(Milestones.size())) return nullptr;
    return &Milestones[static_cast<std::size_t>(index)];
}

// Goes by address, not by content: a copy of a list element gives -1, as does null.
int MilestoneManager::IndexOf(const MilestoneAsset* milestone) const {
    if (Milestones.empty() || milestone < Milestones.data() ||
        milestone >= Milestones.data() + Milestones.size())
        return -1;
    return static_cast<int>(milestone - Milestones.data());
}

const MilestoneAsset* MilestoneManager::LastMilestone() const {
    return At(LocalDataHelper::FurthestMilestoneIndex());
}

const MilestoneAsset* MilestoneManager::CheckpointMilestone() const {
    return At(LocalDataHelper::Checkpoint());
}

bool MilestoneManager::CharacterAlive() const {
    return Character && Character->CharacterState == Enums::CharacterState::Alive;
}

engine::Vector3 MilestoneManager::CharacterPosition() const {
    return Character ? Character->transform().Position() : engine::Vector3{};
}

bool MilestoneManager::PositionIsPastLastWave(const engine::Vector3& position) const {
    // Without a sea no wave can carry the raft into the landmark.
    return !WaveManager::Instance || WaveManager::Instance->PositionIsPastLastWave(position);
}

// Only the start of milestones and the approach notice wait on the raft being alive; a tracking
// routine already running is not held up here.
void MilestoneManager::OnUpdate() {
    if (CharacterAlive()) CheckMilestones();
}

void MilestoneManager::CheckMilestones() {
    const WorldManager* world = WorldManager::Instance;
    if (!world) return;
    const float distance = world->Distance();
    const int furthest = LocalDataHelper::FurthestMilestoneIndex();

    if (!_currentMilestone) {
        // Both ends of a stretch are inclusive, and the first match ends the scan, so where
        // stretches overlap the earlier one wins.
        for (const MilestoneAsset& m : Milestones) {
            if (m.StartDistance > distance || distance > m.EndDistance) continue;
            if (IndexOf(&m) > furthest) {
                _currentMilestone = &m;
                EventManager::Global()->Fire(Events::World::SpawnMilestone);
                _trackingRoutine = StartRoutine(TrackMilestone(&m));
            } else {
                ShowPassingMilestone(m);
            }
            break;
        }
    }

    // With a next start of 500 and an approach distance of 50, the notice goes out from 450 on.
    // The pointer then stays set, which keeps it from firing again each frame, until the milestone
    // starts or the game is over. A furthest index of -1 makes the first milestone the next one.
    if (!_approachMilestone && furthest < static_cast<int>(Milestones.size()) - 1) {
        const MilestoneAsset* next = At(furthest + 1);
        if (next && distance >= next->StartDistance - ApproachMilestoneDistance) {
            _approachMilestone = next;
            EventManager::Global()->Fire(Events::World::ApproachMilestone, next);
        }
    }
}

Poolable* MilestoneManager::PlaceLandmark(const MilestoneAsset& milestone) {
    Poolable* landmark = ComponentManager::Instance->GetPooledComponent<Poolable>(
        PoolableKeyFactory::Get(milestone.LandmarkKey));
    // Set at each placement, since a pooled landmark may still stand where its last use left it.
    landmark->transform().SetLocalPosition(milestone.SpawnPosition);
    if (WorldManager::Instance) WorldManager::Instance->TrackObject(landmark);
    return landmark;
}

// Runs one new milestone from entry to end. Distances are polled at intervals, so each step can
// come slightly late. For a stretch from 500 to 700 with a delay of 20, waves that clear at 530
// put the start at 550 and the end at 750, not 700.
engine::Routine MilestoneManager::TrackMilestone(const MilestoneAsset* milestone) {
    if (SoundManager::Instance) SoundManager::Instance->FadeOutMusic(5.0f);

    while (!PositionIsPastLastWave(CharacterPosition())) co_await Wait::Fifth;

    const int index = IndexOf(milestone);
    // Progress is stored once the waves are behind, before the landmark appears: a run that ends
    // earlier leaves the milestone unreached, one that ends later keeps it. The test keeps the
    // stored index from going down.
    if (LocalDataHelper::FurthestMilestoneIndex() < index) {
        LocalDataHelper::SetFurthestMilestoneIndex(index);
        LocalDataHelper::SetCheckpoint(index);
        CachedPrefs::Flush();
    }

    _milestoneObject = PlaceLandmark(*milestone);
    Poolable* landmark = _milestoneObject;

    if (milestone->DelayDistance > 0.0f) {
        const float until = WorldManager::Instance->Distance() + milestone->DelayDistance;
        while (WorldManager::Instance->Distance() < until) co_await Wait::Fifth;
    }

    if (SoundManager::Instance && SoundManager::Instance->SharedSoundMaker)
        SoundManager::Instance->SharedSoundMaker->Play(DiscoverAudio, SoundMakerOptions::UI,
                                                       MixerGroup);

    EventManager::Global()->Fire(Events::World::StartMilestone, milestone);
    _inFrameCurrentMilestone = milestone;
    // The furthest index has already moved on, so the next check looks at the following milestone
    // and can announce it.
    _approachMilestone = nullptr;

    // The full length counts from here, so time spent on waves and delay does not shorten the
    // milestone.
    const float until =
        WorldManager::Instance->Distance() + (milestone->EndDistance - milestone->StartDistance);
    while (WorldManager::Instance->Distance() < until) co_await Wait::Fifth;

    if (_milestoneObject == landmark) _milestoneObject = nullptr;
    // Cleared before the end event, so code that handles it finds no milestone in progress.
    _currentMilestone = nullptr;
    _inFrameCurrentMilestone = nullptr;
    _trackingRoutine = {};
    EventManager::Global()->Fire(Events::World::EndMilestone);
    if (SoundManager::Instance) SoundManager::Instance->FadeInMusic(3.0f);
}

void MilestoneManager::ShowPassingMilestone(const MilestoneAsset& milestone) {
    // The check calls this on each update inside a reached stretch; without this test each call
    // would take another landmark from the pool.
    if (PassingMilestone == &milestone) return;
    Poolable* landmark = PlaceLandmark(milestone);
    StartRoutine(TrackPassingMilestone(&milestone, landmark));
}

engine::Routine MilestoneManager::TrackPassingMilestone(const MilestoneAsset* milestone,
                                                        Poolable* landmark) {
    // Holds the mark until the landmark returns to its pool.
    PassingMilestone = milestone;
    while (!landmark->Pooled()) co_await Wait::Tenth;
    // A retry or another passing milestone may have changed the mark meanwhile, and that newer
    // value must stay.
    if (PassingMilestone == milestone) PassingMilestone = nullptr;
}

void MilestoneManager::OnEvent(int eventName, const Payload& data) {
    switch (eventName) {
        case Events::Game::Retry: {
            // A run that ended inside a milestone must not carry it into the next one: the
            // distance starts over, so its length would never be sailed.
            if (_currentMilestone) {
                // Stopped before the state is cleared, or the routine would wake in the new run
                // and go on placing, saving or ending the old milestone. The music fade it would
                // have done at its end is made up below.
                StopRoutine(_trackingRoutine);
                _trackingRoutine = {};
                _currentMilestone = nullptr;
                _inFrameCurrentMilestone = nullptr;
                _milestoneObject = nullptr;
                if (SoundManager::Instance) SoundManager::Instance->FadeInMusic(3.0f);
            }
            // The event may carry a milestone whose landmark is to stand at the start of the run;
            // null clears the passing mark instead.
            const MilestoneAsset* milestone = data.Get<const MilestoneAsset*>();
            if (milestone)
                ShowPassingMilestone(*milestone);
            else
                PassingMilestone = nullptr;
            break;
        }
        case Events::Game::GameOver:
            // Lets the next run announce the same milestone again.
            _approachMilestone = nullptr;
            break;
        default:
            break;
    }
}

}  // namespace game
