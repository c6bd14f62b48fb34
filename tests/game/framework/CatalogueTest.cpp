/*
 * Holds the numeric ids, enum values and printed names to literal copies, so that renumbering or
 * renaming one listed here fails a test. Each table sets the constant from the code beside the
 * number and name it must have. Values with no entry are checked as well: an unknown event id
 * gives a null name, while an unknown enum value gives the text "Unknown".
 */
#include <gtest/gtest.h>

#include <string>

#include "game/framework/Enums.h"
#include "game/framework/Events.h"
#include "game/framework/QuestType.h"

namespace {

namespace Events = game::Events;
namespace Enums = game::Enums;

// The ids and names are what traces and tools read: these must never move.
TEST(Catalogue, EventIdsAndTraceNamesAreTheStoredOnes) {
    // A sample across the event groups and not the full list, so an event that is missing here can
    // change without failing this test.
    struct Case {
        int constant;
        int id;
        const char* name;
    } cases[] = {
        {Events::Game::Localize, 11001, "Game.Localize"},
        {Events::Game::Cleanup, 11007, "Game.Cleanup"},
        {Events::Game::SpeedChange, 11008, "Game.SpeedChange"},
        {Events::World::SpawnMilestone, 12004, "World.SpawnMilestone"},
        {Events::Collidable::CloseCall, 20002, "Collidable.CloseCall"},
        {Events::UI::DeclineReview, 30008, "UI.DeclineReview"},
        {Events::Gestures::Zoom, 50008, "Gestures.Zoom"},
        {Events::Keys::Back, 51012, "Keys.Back"},
        {Events::Ads::IncentivisedFinished, 60003, "Ads.IncentivisedFinished"},
        {Events::Social::Authenticated, 62001, "Social.Authenticated"},
        {Events::Character::MasterDive, 63005, "Character.MasterDive"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.constant, c.id) << c.name;
        // Stops the test on a null name, because the next line builds a std::string from it and
        // that is undefined for a null pointer.
        ASSERT_NE(Events::Name(c.id), nullptr) << c.id;
        EXPECT_EQ(std::string(Events::Name(c.id)), c.name);
    }
    // Chosen around the edges: 11000 and 11009 sit on either side of the Game ids 11001 to 11008,
    // and 61001 falls between the Ads and Social groups.
    for (int outside : {0, 11000, 11009, 61001, 99999}) EXPECT_EQ(Events::Name(outside), nullptr);
}

TEST(Catalogue, EnumValuesAndNamesAreTheStoredOnes) {
    struct Case {
        int value;
        int expected;
        // Held as std::string so that the comparison is between characters and not between
        // pointers.
        std::string name, expectedName;
    } cases[] = {
        {int(Enums::CollidableType::Eagle), 7, Name(Enums::CollidableType::Eagle), "Eagle"},
        {int(Enums::CollectableType::Fish), 1, Name(Enums::CollectableType::Fish), "Fish"},
        {int(Enums::DefeatReason::Drown), 4, Name(Enums::DefeatReason::Drown), "Drown"},
        {int(Enums::ActionType::CollectFish), 9, Name(Enums::ActionType::CollectFish),
         "CollectFish"},
        {int(Enums::WaveType::TutorialLaunch), 7, Name(Enums::WaveType::TutorialLaunch),
         "TutorialLaunch"},
        {int(Enums::GameState::GameOver), 3, Name(Enums::GameState::GameOver), "GameOver"},
        {int(Enums::AttackState::Exiting), 4, Name(Enums::AttackState::Exiting), "Exiting"},
        {int(Enums::Languages::TraditionalChinese), 61, Name(Enums::Languages::TraditionalChinese),
         "TraditionalChinese"},
        {int(Enums::Languages::SimplifiedChinese), 62, Name(Enums::Languages::SimplifiedChinese),
         "SimplifiedChinese"},
        {int(Enums::Languages::Korean), 7, Name(Enums::Languages::Korean), "Korean"},
        {int(game::QuestType::UnderIceberg), 25, Name(game::QuestType::UnderIceberg),
         "UnderIceberg"},
    };
    // The number and the name are checked separately: inserting an enumerator can shift the value
    // while the name stays right.
    for (const Case& c : cases) {
        EXPECT_EQ(c.value, c.expected) << c.expectedName;
        EXPECT_EQ(c.name, c.expectedName);
    }
    // A value read from a damaged store has no name.
    EXPECT_STREQ(Name(static_cast<Enums::Languages>(6)), "Unknown");
    // Fish is 1 and UnderIceberg is 25, so 2 and 26 are the first values past them. The 6 above is
    // a gap just below Korean, which is 7. A new enumerator with one of these values would need
    // another number here.
    EXPECT_STREQ(Name(static_cast<Enums::CollectableType>(2)), "Unknown");
    EXPECT_STREQ(Name(static_cast<game::QuestType>(26)), "Unknown");
}

}  // namespace
