// A small sea for the creatures' tests: a running scene with the registry, a run controller that
// reads a stand-in raft and stand-in milestones, and a log of the global contract events.
#pragma once

#include <vector>

#include "engine/core/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "game/creatures/Collectable.h"
#include "game/creatures/Collidable.h"
#include "game/framework/EventManager.h"
#include "game/framework/Events.h"
#include "game/world/IRunCharacter.h"
#include "game/world/IRunMilestones.h"
#include "game/world/MilestoneAsset.h"
#include "game/world/WorldManager.h"
#include "tests/game/GameContextFixture.h"

namespace creature_test {

namespace Events = game::Events;
using engine::Vector3;
using game::Enums::CharacterState;

// Answers from plain fields, so a test moves the raft or changes its state by assignment. The
// height is the y of that same position and cannot disagree with it.
struct RaftDouble : game::IRunCharacter {
    CharacterState State = CharacterState::Alive;
    Vector3 Position{};
    void OnRespawn() override {}
    CharacterState RunCharacterState() const override { return State; }
    float RunCharacterHeight() const override { return Position.y; }
    Vector3 RunCharacterPosition() const override { return Position; }
};

struct MilestonesDouble : game::IRunMilestones {
    // Null until a test points it at an asset. The checkpoint is null whatever is set here.
    const game::MilestoneAsset* Current = nullptr;
    const game::MilestoneAsset* CheckpointMilestone() const override { return nullptr; }
    const game::MilestoneAsset* CurrentMilestone() const override { return Current; }
};

// Every close call, avoidance and collection, with what it carried.
struct ContractLog : game::BaseComponent {
    struct Entry {
        int Id;
        game::Payload Data;
    };
    std::vector<Entry> Entries;
    void SubscribeEvents() override {
        static const int ids[] = {Events::Collidable::CloseCall, Events::Collidable::Avoided,
                                  Events::Collidable::Collected};
        game::EventManager::Global()->Subscribe(this, ids);
    }
    // Entries keep the order of arrival, and each holds its own copy of the payload, so a test can
    // read it after the event is over.
    void OnEvent(int id, const game::Payload& data) override { Entries.push_back({id, data}); }
    int Count(int id) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const Entry& e : Entries) n += e.Id == id;
        return n;
    }
};

// Fixture base that adds the run controller and the log to the scene. A derived SetUp must call
// this one before it uses world or log, which are null until then. Both point at components that
// belong to scene objects, while the raft and milestones are members here that the controller
// reaches by pointer.
class CreatureSea : public game::testing::GameContextFixture {
protected:
    void SetUp() override {
        GameContextFixture::SetUp();
        world = &scene.CreateObject("WorldManager").AddComponent<game::WorldManager>();
        world->Character = &raft;
        world->Milestones = &milestones;
        log = &scene.CreateObject("Log").AddComponent<ContractLog>();
    }

    game::WorldManager* world = nullptr;
    ContractLog* log = nullptr;
    RaftDouble raft;
    MilestonesDouble milestones;
    // Not connected by SetUp: a test that wants a current milestone assigns this to
    // milestones.Current itself.
    game::MilestoneAsset milestone;
};

}  // namespace creature_test
