/*
 * Reads and writes the game's saved values through CachedPrefs, each getter and setter pair
 * sharing one key from StorageKeys. The default a getter passes decides what a new player starts
 * with. Two pairs do more than pass a value through: OfferReview keeps a version number in place
 * of a flag, and Localization falls back on a language held here in memory.
 * SetSystemLanguageDefault therefore has to run before a Localization read that should see the
 * device's language.
 */
#include "game/framework/LocalDataHelper.h"

#include "engine/store/SettingsStore.h"
#include "game/framework/CachedPrefs.h"
#include "game/framework/RateVersion.h"
#include "game/framework/StorageKeys.h"

namespace game {

namespace Keys = Constants::StorageKeys;

namespace {
// Not saved, so it is English again at each launch until SetSystemLanguageDefault is called.
Enums::Languages g_systemLanguage = Enums::Languages::English;
}  // namespace

int LocalDataHelper::FurthestDistance() {
    return CachedPrefs::GetInt(Keys::FurthestDistance, 0);
}
// Compares nothing with the stored distance: passing 300 after 500 asks for 300 to be kept, so the
// caller has to check for a record first.
void LocalDataHelper::SetFurthestDistance(int value) {
    CachedPrefs::SetInt(Keys::FurthestDistance, value);
}

int LocalDataHelper::TopScore() {
    return CachedPrefs::GetInt(Keys::TopScore, 0);
}
// As with the distance, a lower score is not refused here.
void LocalDataHelper::SetTopScore(int value) {
    CachedPrefs::SetInt(Keys::TopScore, value);
}

// The default is -1 because 0 is itself an index: a player without a milestone must differ from
// one who reached the first.
int LocalDataHelper::FurthestMilestoneIndex() {
    return CachedPrefs::GetInt(Keys::FurthestMilestoneIndex, -1);
}
void LocalDataHelper::SetFurthestMilestoneIndex(int value) {
    CachedPrefs::SetInt(Keys::FurthestMilestoneIndex, value);
}

// A new player starts at level 1, unlike the counters here, which start at 0.
int LocalDataHelper::Level() {
    return CachedPrefs::GetInt(Keys::Level, 1);
}
void LocalDataHelper::SetLevel(int value) {
    CachedPrefs::SetInt(Keys::Level, value);
}

// The three progress values are floats, like Quest::Amount, so fractions of a goal are kept; each
// has its own key and is set separately.
float LocalDataHelper::QuestProgress1() {
    return CachedPrefs::GetFloat(Keys::QuestProgress1, 0.0f);
}
void LocalDataHelper::SetQuestProgress1(float value) {
    CachedPrefs::SetFloat(Keys::QuestProgress1, value);
}

float LocalDataHelper::QuestProgress2() {
    return CachedPrefs::GetFloat(Keys::QuestProgress2, 0.0f);
}
void LocalDataHelper::SetQuestProgress2(float value) {
    CachedPrefs::SetFloat(Keys::QuestProgress2, value);
}

float LocalDataHelper::QuestProgress3() {
    return CachedPrefs::GetFloat(Keys::QuestProgress3, 0.0f);
}
void LocalDataHelper::SetQuestProgress3(float value) {
    CachedPrefs::SetFloat(Keys::QuestProgress3, value);
}

// Defaults to true, so sound is on before the setting is first changed; Music and Analytics do the
// same.
bool LocalDataHelper::Sound() {
    return CachedPrefs::GetBool(Keys::Sound, true);
}
void LocalDataHelper::SetSound(bool value) {
    CachedPrefs::SetBool(Keys::Sound, value);
}

bool LocalDataHelper::Music() {
    return CachedPrefs::GetBool(Keys::Music, true);
}
void LocalDataHelper::SetMusic(bool value) {
    CachedPrefs::SetBool(Keys::Music, value);
}

int LocalDataHelper::PlayCount() {
    return CachedPrefs::GetInt(Keys::PlayCount, 0);
}
void LocalDataHelper::SetPlayCount(int value) {
    CachedPrefs::SetInt(Keys::PlayCount, value);
}

// The key holds a version number, not a flag. If RateVersion is 7, a stored 0 gives true and a
// stored 7 gives false; when RateVersion becomes 8, the stored 7 no longer matches and the prompt
// is offered again. RateVersion must not be 0, because an unset key also reads as 0 and would
// count as answered.
bool LocalDataHelper::OfferReview() {
    return CachedPrefs::GetInt(Keys::OfferReview, 0) != Constants::Social::RateVersion();
}

// Storing 0 works as a reset because it differs from every nonzero version.
void LocalDataHelper::SetOfferReview(bool value) {
    CachedPrefs::SetInt(Keys::OfferReview, value ? 0 : Constants::Social::RateVersion());
}

// Both the cache and the store are asked for the key, since a language set during this session may
// be cached but not yet flushed.
Enums::Languages LocalDataHelper::Localization() {
    // Until a language is stored, the system's is read without caching it: a flush must not store
    // a default that the system language, once known, should still replace.
    if (!CachedPrefs::IntCache().Cache.contains(Keys::Localization) &&
        !CachedPrefs::Store().HasKey(Keys::Localization))
        return g_systemLanguage;
    // The enum is saved as its integer value and cast back without a range check, so renumbering
    // Languages would change the language of existing saves.
    return static_cast<Enums::Languages>(
        CachedPrefs::GetInt(Keys::Localization, static_cast<int>(g_systemLanguage)));
}

// From here on the stored language wins, and the system language no longer affects Localization.
void LocalDataHelper::SetLocalization(Enums::Languages value) {
    CachedPrefs::SetInt(Keys::Localization, static_cast<int>(value));
}

// Changes only the fallback and writes nothing to the preferences, so a language already chosen
// stays in force.
void LocalDataHelper::SetSystemLanguageDefault(Enums::Languages language) {
    g_systemLanguage = language;
}

bool LocalDataHelper::Analytics() {
    return CachedPrefs::GetBool(Keys::Analytics, true);
}
void LocalDataHelper::SetAnalytics(bool value) {
    CachedPrefs::SetBool(Keys::Analytics, value);
}

// The tutorial flags default to false, so a new player has completed none of them.
bool LocalDataHelper::WaveTutorialComplete() {
    return CachedPrefs::GetBool(Keys::WaveTutorialComplete, false);
}
void LocalDataHelper::SetWaveTutorialComplete(bool value) {
    CachedPrefs::SetBool(Keys::WaveTutorialComplete, value);
}

bool LocalDataHelper::RiseTutorialComplete() {
    return CachedPrefs::GetBool(Keys::RiseTutorialComplete, false);
}
void LocalDataHelper::SetRiseTutorialComplete(bool value) {
    CachedPrefs::SetBool(Keys::RiseTutorialComplete, value);
}

bool LocalDataHelper::DiveTutorialComplete() {
    return CachedPrefs::GetBool(Keys::DiveTutorialComplete, false);
}
void LocalDataHelper::SetDiveTutorialComplete(bool value) {
    CachedPrefs::SetBool(Keys::DiveTutorialComplete, value);
}

bool LocalDataHelper::BirdTutorialComplete() {
    return CachedPrefs::GetBool(Keys::BirdTutorialComplete, false);
}
void LocalDataHelper::SetBirdTutorialComplete(bool value) {
    CachedPrefs::SetBool(Keys::BirdTutorialComplete, value);
}

bool LocalDataHelper::FishTutorialComplete() {
    return CachedPrefs::GetBool(Keys::FishTutorialComplete, false);
}
void LocalDataHelper::SetFishTutorialComplete(bool value) {
    CachedPrefs::SetBool(Keys::FishTutorialComplete, value);
}

// As 0 is a real milestone index, -1 marks the absence of a checkpoint; test for it before using
// the result as an index.
int LocalDataHelper::Checkpoint() {
    return CachedPrefs::GetInt(Keys::Checkpoint, -1);
}
void LocalDataHelper::SetCheckpoint(int value) {
    CachedPrefs::SetInt(Keys::Checkpoint, value);
}

// Each hazard has its own counter, starting at 0. Nothing here increments one: to count a warning,
// the caller passes the old count plus one to the setter.
int LocalDataHelper::BombWarnings() {
    return CachedPrefs::GetInt(Keys::BombWarnings, 0);
}
void LocalDataHelper::SetBombWarnings(int value) {
    CachedPrefs::SetInt(Keys::BombWarnings, value);
}

int LocalDataHelper::SharkWarnings() {
    return CachedPrefs::GetInt(Keys::SharkWarnings, 0);
}
void LocalDataHelper::SetSharkWarnings(int value) {
    CachedPrefs::SetInt(Keys::SharkWarnings, value);
}

int LocalDataHelper::EagleWarnings() {
    return CachedPrefs::GetInt(Keys::EagleWarnings, 0);
}
void LocalDataHelper::SetEagleWarnings(int value) {
    CachedPrefs::SetInt(Keys::EagleWarnings, value);
}

int LocalDataHelper::IcebergWarnings() {
    return CachedPrefs::GetInt(Keys::IcebergWarnings, 0);
}
void LocalDataHelper::SetIcebergWarnings(int value) {
    CachedPrefs::SetInt(Keys::IcebergWarnings, value);
}

int LocalDataHelper::MantarayWarnings() {
    return CachedPrefs::GetInt(Keys::MantarayWarnings, 0);
}
void LocalDataHelper::SetMantarayWarnings(int value) {
    CachedPrefs::SetInt(Keys::MantarayWarnings, value);
}

int LocalDataHelper::PentapusWarnings() {
    return CachedPrefs::GetInt(Keys::PentapusWarnings, 0);
}
void LocalDataHelper::SetPentapusWarnings(int value) {
    CachedPrefs::SetInt(Keys::PentapusWarnings, value);
}

// A count kept apart from the RiseTutorialComplete flag; setting one does not update the other.
int LocalDataHelper::RiseTutorials() {
    return CachedPrefs::GetInt(Keys::RiseTutorials, 0);
}
void LocalDataHelper::SetRiseTutorials(int value) {
    CachedPrefs::SetInt(Keys::RiseTutorials, value);
}

int LocalDataHelper::BirdsCollected() {
    return CachedPrefs::GetInt(Keys::BirdsCollected, 0);
}
// Takes the new total, not the number just gathered: with 40 held and 5 more collected, the caller
// passes 45. SetFishCollected works the same way.
void LocalDataHelper::SetBirdsCollected(int value) {
    CachedPrefs::SetInt(Keys::BirdsCollected, value);
}

int LocalDataHelper::FishCollected() {
    return CachedPrefs::GetInt(Keys::FishCollected, 0);
}
void LocalDataHelper::SetFishCollected(int value) {
    CachedPrefs::SetInt(Keys::FishCollected, value);
}

}  // namespace game
