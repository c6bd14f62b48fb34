/*
 * Runs the options screen: shows the stored settings, changes them and reports when the screen
 * closes. Each button handler writes the new value to its store first and then calls
 * UpdateDisplayValues, which reads everything back, so the texts follow the store and no copy is
 * kept here. Localize rewrites the fixed labels as well, on the first frame and on each
 * Game::Localize event.
 */
#include "game/screens/OptionsOverlay.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/framework/CachedPrefs.h"
#include "game/framework/EventManager.h"
#include "game/framework/LocalDataHelper.h"
#include "game/localization/Localization.h"
#include "game/localization/LocalizationManager.h"
#include "game/milestones/MilestoneManager.h"
#include "game/screens/OverlayGroup.h"

namespace game {

namespace {

void Set(engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

// The remainder that is never negative, so a damaged stored checkpoint still steps into range.
int Wrap(int value, int count) {
    // In C++ the remainder takes the sign of the dividend: -1 % 5 is -1, which becomes 4 here.
    const int r = value % count;
    return r < 0 ? r + count : r;
}

}  // namespace

OptionsOverlay::~OptionsOverlay() {
    if (Instance == this) Instance = nullptr;
}

int OptionsOverlay::NextCheckpointIndex(int checkpoint, int furthest) {
    // Valid checkpoints run from -1, the start, to furthest, which makes furthest + 2 choices.
    // Adding 1 moves them to 0 and up, and another 1 takes the step. With furthest = 3, checkpoint
    // 3 gives 5 % 5 - 1 = -1, back to the start.
    return Wrap(checkpoint + 2, furthest + 2) - 1;
}

int OptionsOverlay::PrevCheckpointIndex(int checkpoint, int furthest) {
    // The same shift, but stepping back by adding furthest + 1, which is one less than a full
    // round. With furthest = 3, checkpoint -1 gives 4 % 5 - 1 = 3.
    return Wrap(furthest + checkpoint + 2, furthest + 2) - 1;
}

void OptionsOverlay::OnCreate() {
    BaseComponent::OnCreate();
    Instance = this;
}

void OptionsOverlay::OnFirstFrame() {
    if (AnalyticsRow) AnalyticsRow->SetActive(HasAnalyticsSwitch());
    Localize();
}

void OptionsOverlay::SubscribeEvents() {
    EventManager::Global()->Subscribe(this, EventTypes);
}

void OptionsOverlay::OnEvent(int eventName, const Payload& /*data*/) {
    switch (eventName) {
        case Events::UI::ShowOptions:
            ShowOptions();
            break;
        case Events::Game::Localize:
            Localize();
            break;
        default:
            break;
    }
}

void OptionsOverlay::ShowOptions() {
    // The values are refreshed before the screen appears, as they may have changed since it was
    // last open.
    UpdateDisplayValues();
    _shown = true;
    if (Animator) Animator->SetBool(ShowParameter, true);
}

void OptionsOverlay::HideOptions() {
    // One answer per opening: a second press while the screen fades out does nothing.
    if (!_shown) return;
    // Cleared before the event is fired, so a listener that calls HideOptions again returns at
    // once. The preferences are flushed here, once per opening, and before others hear that the
    // screen has closed.
    _shown = false;
    CachedPrefs::Flush();
    if (Animator) Animator->SetBool(ShowParameter, false);
    EventManager::Global()->Fire(Events::UI::HideOptions);
}

void OptionsOverlay::UpdateDisplayValues() {
    const Localization* l = LocalizationManager::TextsFor(Texts);
    // Without texts the old values stay on the screen.
    if (!l) return;
    Set(MusicValueText, LocalDataHelper::Music() ? l->On : l->Off);
    Set(SoundValueText, LocalDataHelper::Sound() ? l->On : l->Off);
    if (HasAnalyticsSwitch()) Set(AnalyticsValueText, AnalyticsEnabled() ? l->On : l->Off);
    // An index past the milestones there are (a damaged store) shows as the start.
    const int checkpoint = LocalDataHelper::Checkpoint();
    const MilestoneManager* milestones = MilestoneManager::Instance;
    if (checkpoint >= 0 && milestones &&
        static_cast<std::size_t>(checkpoint) < milestones->Milestones.size())
        Set(CheckpointValueText, milestones->Milestones[static_cast<std::size_t>(checkpoint)].Name);
    else
        Set(CheckpointValueText, l->Start);
    Set(LanguageValueText, l->LocalizationName);
}

void OptionsOverlay::UpdateSoundVolumes() {
    if (SoundManager::Instance) SoundManager::Instance->UpdateVolumesFromSettings();
}

void OptionsOverlay::ToggleSound() {
    // Stored first, because both calls below work from the stored settings.
    LocalDataHelper::SetSound(!LocalDataHelper::Sound());
    UpdateDisplayValues();
    UpdateSoundVolumes();
}

void OptionsOverlay::ToggleMusic() {
    LocalDataHelper::SetMusic(!LocalDataHelper::Music());
    UpdateDisplayValues();
    UpdateSoundVolumes();
}

void OptionsOverlay::ToggleAnalyticsSetting() {
    if (!HasAnalyticsSwitch()) return;
    ToggleAnalytics();
    UpdateDisplayValues();
}

void OptionsOverlay::StepCheckpoint(int (*step)(int, int)) {
    const int furthest = LocalDataHelper::FurthestMilestoneIndex();
    // With no milestone reached there is nothing to step through, and a furthest of -2 would make
    // the divisor in Wrap zero.
    if (furthest < 0) return;
    LocalDataHelper::SetCheckpoint(step(LocalDataHelper::Checkpoint(), furthest));
    UpdateDisplayValues();
}

void OptionsOverlay::NextCheckpoint() {
    StepCheckpoint(&NextCheckpointIndex);
}

void OptionsOverlay::PrevCheckpoint() {
    StepCheckpoint(&PrevCheckpointIndex);
}

void OptionsOverlay::NextLanguage() {
    if (LocalizationManager::Instance) LocalizationManager::Instance->Next();
    // This refreshes the values only; the labels change when Localize runs.
    UpdateDisplayValues();
}

void OptionsOverlay::PrevLanguage() {
    if (LocalizationManager::Instance) LocalizationManager::Instance->Previous();
    UpdateDisplayValues();
}

void OptionsOverlay::ShowPrivacyPolicy() {
    if (OpenAddress && !PrivacyPolicyAddress.empty()) OpenAddress(PrivacyPolicyAddress);
}

void OptionsOverlay::Localize() {
    if (const Localization* l = LocalizationManager::TextsFor(Texts)) {
        Set(OptionsTitleText, l->Options);
        Set(SaveButtonText, l->Save);
        Set(MusicLabelText, l->Music);
        Set(SoundLabelText, l->Sound);
        Set(CheckpointLabelText, l->Checkpoint);
        Set(LanguageLabelText, l->Language);
        Set(AnalyticsLabelText, l->Analytics);
        Set(PrivacyText, l->Privacy);
    }
    UpdateDisplayValues();
    // Laid out last, once labels and values have their new words, since text lengths differ
    // between languages.
    if (OverlayGroup* group = gameObject().GetComponent<OverlayGroup>()) group->LayoutTexts();
}

}  // namespace game
