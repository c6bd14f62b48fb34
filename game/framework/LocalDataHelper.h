// Named access to every value the game keeps between launches, with its key and default.
#pragma once

#include "game/framework/Enums.h"

namespace game {

class LocalDataHelper {
public:
    // Furthest distance of any run, in whole metres.
    static int FurthestDistance();
    static void SetFurthestDistance(int value);
    static int TopScore();
    static void SetTopScore(int value);
    // Index of the furthest milestone reached; -1 for none.
    static int FurthestMilestoneIndex();
    static void SetFurthestMilestoneIndex(int value);
    static int Level();
    static void SetLevel(int value);
    static float QuestProgress1();
    static void SetQuestProgress1(float value);
    static float QuestProgress2();
    static void SetQuestProgress2(float value);
    static float QuestProgress3();
    static void SetQuestProgress3(float value);
    static bool Sound();
    static void SetSound(bool value);
    static bool Music();
    static void SetMusic(bool value);
    static int PlayCount();
    static void SetPlayCount(int value);
    // True while the review prompt has not been answered under this app version.
    static bool OfferReview();
    // false remembers this version (the prompt stays away until it changes); true stores 0.
    static void SetOfferReview(bool value);
    // The interface language; until one is stored, the one that matches the system language.
    static Enums::Languages Localization();
    static void SetLocalization(Enums::Languages value);
    // The language that matches the device's system language (English until told).
    static void SetSystemLanguageDefault(Enums::Languages language);
    // Whether the game's analytics events are sent; on until the player turns them off.
    static bool Analytics();
    static void SetAnalytics(bool value);
    static bool WaveTutorialComplete();
    static void SetWaveTutorialComplete(bool value);
    static bool RiseTutorialComplete();
    static void SetRiseTutorialComplete(bool value);
    static bool DiveTutorialComplete();
    static void SetDiveTutorialComplete(bool value);
    static bool BirdTutorialComplete();
    static void SetBirdTutorialComplete(bool value);
    static bool FishTutorialComplete();
    static void SetFishTutorialComplete(bool value);
    // Milestone the next run may continue from; -1 for none.
    static int Checkpoint();
    static void SetCheckpoint(int value);
    // How many first-encounter warnings have been shown for each hazard.
    static int BombWarnings();
    static void SetBombWarnings(int value);
    static int SharkWarnings();
    static void SetSharkWarnings(int value);
    static int EagleWarnings();
    static void SetEagleWarnings(int value);
    static int IcebergWarnings();
    static void SetIcebergWarnings(int value);
    static int MantarayWarnings();
    static void SetMantarayWarnings(int value);
    static int PentapusWarnings();
    static void SetPentapusWarnings(int value);
    // Times the rise tutorial has been shown.
    static int RiseTutorials();
    static void SetRiseTutorials(int value);
    // Collectables gathered over all runs, towards mastery.
    static int BirdsCollected();
    static void SetBirdsCollected(int value);
    static int FishCollected();
    static void SetFishCollected(int value);
};

}  // namespace game
