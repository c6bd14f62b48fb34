/*
 * Keeps the pause state: Pause and Continue flip one flag and, in step with it, the animator's
 * bool, the game clock and the music level. The back key toggles between the two, and a loss of
 * focus can only pause. OnUpdate merely decides whether the pause button is visible, from that
 * flag and the WorldManager's state. Pause refreshes the level, quests and stars before it starts
 * the fade, so the screen appears with current values.
 */
#include "game/screens/PauseOverlay.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/framework/EventManager.h"
#include "game/framework/LocalDataHelper.h"
#include "game/framework/SoundConstants.h"
#include "game/framework/TimeManager.h"
#include "game/localization/Localization.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextFormat.h"
#include "game/progression/QuestManager.h"
#include "game/world/IRunCharacter.h"
#include "game/world/WorldManager.h"

namespace game {

namespace {

void SetAlpha(engine::Graphic* g, float alpha) {
    if (g) g->SetAlpha(alpha);
}

}  // namespace

const Localization* PauseOverlay::CurrentTexts() const {
    return LocalizationManager::TextsFor(Texts);
}

void PauseOverlay::OnCreate() {
    BaseComponent::OnCreate();
    // The name must match the one animated by the clips in PauseOverlayView.cpp, since this is how
    // their alpha reaches the group.
    RegisterProperty("ScreenAlpha", [this](float a) {
        if (!ScreenGroup) return;
        ScreenGroup->Alpha = a;
        // Only a screen that is there takes the pointer (and keeps it from the raft).
        ScreenGroup->BlocksRaycasts = a > 0.5f;
        ScreenGroup->Interactable = a > 0.5f;
    });
}

void PauseOverlay::OnFirstFrame() {
    Localize();
    // The quest lines are laid out before any run, so that the first pause makes no glyphs.
    std::string all = " 0123456789()%";
    // Only the first line is prewarmed, with the text of every quest of every level;
    // CreatePauseOverlay makes all three lines at one size.
    if (const QuestManager* q = QuestManager::Instance; q && Quests[0]) {
        for (const QuestAsset& level : q->LevelQuests)
            for (const game::Quest& quest : level.Quests) all += q->GetQuestText(quest) + " ";
        Quests[0]->Prewarm(all);
    }
    if (const Localization* l = CurrentTexts(); l && Level) Level->Prewarm(l->LevelFormat + all);
    if (PauseButton) PauseButton->SetActive(false);
}

void PauseOverlay::SubscribeEvents() {
    EventManager::Global()->Subscribe(this, EventTypes);
}

void PauseOverlay::OnEvent(int eventName, const Payload& /*data*/) {
    switch (eventName) {
        case Events::Game::Localize:
            Localize();
            break;
        case Events::Keys::Back:
            // Back closes the pause screen, or pauses a run under way.
            if (Paused)
                Continue();
            else if (RunInProgress())
                Pause();
            break;
        default:
            break;
    }
}

void PauseOverlay::OnUpdate() {
    if (!PauseButton) return;
    const bool show = !Paused && RunInProgress();
    // SetActive is called only on a change, not on each frame.
    if (PauseButton->ActiveSelf() != show) PauseButton->SetActive(show);
}

void PauseOverlay::OnFocus(bool focused) {
    // Needs only a living raft, whatever the game state, so it is wider than the back key's test.
    // Regaining focus does not resume the run.
    if (!focused && AutoPause && RaftAlive()) Pause();
}

bool PauseOverlay::RaftAlive() {
    const WorldManager* world = WorldManager::Instance;
    return world && world->Character &&
           world->Character->RunCharacterState() == Enums::CharacterState::Alive;
}

bool PauseOverlay::RunInProgress() {
    const WorldManager* world = WorldManager::Instance;
    // RaftAlive comes first because it also proves that `world` is not null.
    return RaftAlive() && (world->GameState == Enums::GameState::Spawning ||
                           world->GameState == Enums::GameState::Playing);
}

void PauseOverlay::Pause() {
    // A second Pause would read the lowered music level as the one to restore, and the original
    // would be lost.
    if (Paused) return;
    Paused = true;
    UpdateQuests();
    if (Animator) Animator->SetBool(ShowParameter, true);
    if (TimeManager::Instance) TimeManager::Instance->Pause();
    // The music waits at a low level and comes back where it was (a milestone may have faded it).
    if (GameMixer && GameMixer->GetFloat(Constants::Sound::MusicVolume, _musicVolume)) {
        // With music at -6 and a paused level of -80, -6 is kept and -80 is set; music already
        // below -80 stays where it is. The flag records that the read worked, since otherwise
        // Continue would write a level that was not read.
        _musicHeld = true;
        GameMixer->SetFloat(Constants::Sound::MusicVolume,
                            std::min(_musicVolume, PausedMusicVolume));
    }
}

void PauseOverlay::Continue() {
    if (!Paused) return;
    Paused = false;
    if (Animator) Animator->SetBool(ShowParameter, false);
    if (TimeManager::Instance) TimeManager::Instance->Resume();
    if (GameMixer && _musicHeld) GameMixer->SetFloat(Constants::Sound::MusicVolume, _musicVolume);
    _musicHeld = false;
}

void PauseOverlay::UpdateQuests() {
    if (const Localization* l = CurrentTexts(); l && Level) {
        FormatTextInto(_text, l->LevelFormat, {std::to_string(LocalDataHelper::Level())});
        Level->SetText(_text);
    }
    const QuestManager* quests = QuestManager::Instance;
    // Capped at the three lines there are. Without a QuestManager it is zero, so the loop does not
    // touch `quests`.
    const std::size_t count =
        quests ? std::min<std::size_t>(quests->CurrentLevelQuests.Quests.size(), 3) : 0;
    for (std::size_t i = 0; i < 3; ++i) {
        if (count > 0 && i < count) {
            const game::QuestProgress& progress = quests->QuestProgress[i];
            if (Quests[i])
                quests->UpdateQuestText(
                    *Quests[i],
                    Ticks[i] ? Ticks[i]->gameObject().GetComponent<engine::RectTransform>()
                             : nullptr,
                    quests->CurrentLevelQuests.Quests[i], progress);
            // At 60 percent the line is dimmed to FadeAlpha and its tick is invisible; at 100 both
            // are fully opaque.
            const float percent = progress.ProgressPercent();
            SetAlpha(Quests[i], percent >= 100.0f ? 1.0f : FadeAlpha);
            SetAlpha(Ticks[i], percent == 100.0f ? 1.0f : 0.0f);
        } else if (count == 0) {
            if (Quests[i]) {
                Quests[i]->SetText("");
                Quests[i]->SetColor({1, 1, 1, 0});
            }
            if (Ticks[i]) Ticks[i]->SetColor({1, 1, 1, 0});
        }
    }
    // With two completed, stars 0 and 1 are opaque and star 2 is dimmed; with no manager all are
    // dimmed.
    const int completed = quests ? quests->Completed() : 0;
    for (std::size_t i = 0; i < Stars.size(); ++i)
        SetAlpha(Stars[i], static_cast<int>(i) < completed ? 1.0f : FadeAlpha);
}

void PauseOverlay::Localize() {
    const Localization* l = CurrentTexts();
    if (!l) return;
    if (PausedText) PausedText->SetText(l->Paused);
    if (ContinueButtonText) ContinueButtonText->SetText(l->Continue);
}

}  // namespace game
