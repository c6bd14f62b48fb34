/*
 * Checks the small queries through which the ocean and the music learn about the run, using
 * hand-set doubles in place of the raft and the milestones. A test points a reader at a double,
 * sets the double's state and compares the answers, including those given when no source is
 * attached.
 */
#include <gtest/gtest.h>

#include "game/audio/Orchestrator.h"
#include "game/player/IMilestoneProgress.h"
#include "game/scenes/GameWaveReaders.h"
#include "game/world/IRunCharacter.h"

namespace {

using game::Enums::CharacterState;

// Only the life state can be set; height and position are fixed at zero because these tests never
// ask about them.
struct RaftDouble : game::IRunCharacter {
    CharacterState State = CharacterState::Dead;
    void OnRespawn() override {}
    CharacterState RunCharacterState() const override { return State; }
    float RunCharacterHeight() const override { return 0.0f; }
    engine::Vector3 RunCharacterPosition() const override { return {}; }
};

struct MilestonesDouble : game::IMilestoneProgress {
    bool InProgress = false;
    bool IsMilestoneInProgress() const override { return InProgress; }
};

// The sea and the music read the raft's own life state; a missing raft is never alive.
TEST(GameWaveReaders, TheSeaAndTheMusicReadTheRaftsLife) {
    struct Case {
        CharacterState state;
        bool alive, drowned;
    } cases[] = {
        {CharacterState::Alive, true, false},       {CharacterState::Dead, false, false},
        {CharacterState::Crashed, false, false},    {CharacterState::Drowned, false, true},
        {CharacterState::Vulnerable, false, false},
    };
    // Crashed, Dead and Vulnerable expect false from both queries, so not being alive must not be
    // taken to mean drowned.
    for (const Case& c : cases) {
        RaftDouble raft;
        raft.State = c.state;
        game::GameWaveReaders readers;
        readers.Character = &raft;
        game::Orchestrator music;
        music.Character = &raft;
        EXPECT_EQ(readers.RaftAlive(), c.alive) << game::Enums::Name(c.state);
        EXPECT_EQ(readers.RaftDrowned(), c.drowned) << game::Enums::Name(c.state);
        EXPECT_EQ(music.CharacterAlive(), c.alive) << game::Enums::Name(c.state);
    }
    // Nothing is attached here, and a missing raft must not count as drowned either.
    game::GameWaveReaders none;
    game::Orchestrator silent;
    EXPECT_FALSE(none.RaftAlive());
    EXPECT_FALSE(none.RaftDrowned());
    EXPECT_FALSE(silent.CharacterAlive());
}

TEST(GameWaveReaders, AMilestoneInProgressComesFromTheMilestones) {
    MilestonesDouble milestones;
    game::GameWaveReaders readers;
    EXPECT_FALSE(readers.MilestoneInProgress());
    readers.Milestones = &milestones;
    EXPECT_FALSE(readers.MilestoneInProgress());
    // Changed after the double was attached, so the reader has to ask its source again rather than
    // keep the earlier answer.
    milestones.InProgress = true;
    EXPECT_TRUE(readers.MilestoneInProgress());
}

}  // namespace
