// The keys of every value the game keeps between launches; they are part of the stored format.
#pragma once

namespace game::Constants::StorageKeys {

// The quoted text is what a value is stored under, not the C++ name: the constant can be renamed
// freely, but a changed text would leave values saved by earlier builds unread.
inline constexpr const char* FurthestDistance = "FurthestDistance";
inline constexpr const char* TopScore = "TopScore";
inline constexpr const char* FurthestMilestoneIndex = "FurthestMilestoneIndex";
inline constexpr const char* Level = "Level";
// Each of the three progress values has its own key, so another one would need a new key here.
inline constexpr const char* QuestProgress1 = "QuestProgress1";
inline constexpr const char* QuestProgress2 = "QuestProgress2";
inline constexpr const char* QuestProgress3 = "QuestProgress3";
inline constexpr const char* Sound = "Sound";
inline constexpr const char* Music = "Music";
inline constexpr const char* PlayCount = "PlayCount";
inline constexpr const char* OfferReview = "OfferReview";
inline constexpr const char* Localization = "Localization";
inline constexpr const char* Analytics = "Analytics";
// These flags are separate keys, so one lesson can be stored as learned while the others are still
// ahead.
inline constexpr const char* WaveTutorialComplete = "WaveTutorialComplete";
inline constexpr const char* RiseTutorialComplete = "RiseTutorialComplete";
inline constexpr const char* DiveTutorialComplete = "DiveTutorialComplete";
inline constexpr const char* BirdTutorialComplete = "BirdTutorialComplete";
// The trailing space has always been part of this key; stored flags are found only under it.
inline constexpr const char* FishTutorialComplete = "FishTutorialComplete ";
inline constexpr const char* Checkpoint = "Checkpoint";
inline constexpr const char* BombWarnings = "BombWarnings";
inline constexpr const char* SharkWarnings = "SharkWarnings";
inline constexpr const char* EagleWarnings = "EagleWarnings";
inline constexpr const char* IcebergWarnings = "IcebergWarnings";
inline constexpr const char* MantarayWarnings = "MantarayWarnings";
inline constexpr const char* PentapusWarnings = "PentapusWarnings";
// Not the same value as RiseTutorialComplete above; the two keys differ only in their ending, so
// take care which one is used.
inline constexpr const char* RiseTutorials = "RiseTutorials";
inline constexpr const char* BirdsCollected = "BirdsCollected";
// This key has no trailing space, unlike FishTutorialComplete.
inline constexpr const char* FishCollected = "FishCollected";

}  // namespace game::Constants::StorageKeys
