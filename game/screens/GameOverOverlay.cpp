/*
 * Runs the screen through three kinds of input: global events, callbacks named for animation
 * clips, and button presses. ShowGameOver fills in the results and triggers the animator; the clip
 * events then fire the cleanup and start the quest routine, which lights ticks and stars and may
 * move on to the next level. The _shown flag opens the buttons' actions and closes again on Retry
 * or Continue, which both go through an ad call to Retry. Most scene references are checked before
 * use, so a partly built screen still works.
 */
#include "game/screens/GameOverOverlay.h"

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/ads/AdManager.h"
#include "game/framework/Constants.h"
#include "game/framework/EventManager.h"
#include "game/framework/LocalDataHelper.h"
#include "game/framework/MathfExtensions.h"
#include "game/hud/GameLayer.h"
#include "game/localization/Localization.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextFormat.h"
#include "game/milestones/MilestoneManager.h"
#include "game/progression/QuestManager.h"
#include "game/progression/UpgradesManager.h"
#include "game/social/SocialManager.h"
#include "game/world/WorldManager.h"

namespace game {

using engine::Vector3;
using Enums::DefeatReason;

namespace {

// A lasting empty string, so references and pointers to a missing text have something valid to
// bind to.
const std::string kEmpty;

// The object must have a RectTransform, as the result is dereferenced unchecked.
engine::RectTransform& Rect(engine::Component& c) {
    return *c.gameObject().GetComponent<engine::RectTransform>();
}

void SetAlpha(engine::Graphic* g, float alpha) {
    if (g) g->SetAlpha(alpha);
}

void SetScale(engine::Component* c, const Vector3& scale) {
    if (c) c->transform().SetLocalScale(scale);
}

}  // namespace

GameOverOverlay::~GameOverOverlay() {
    if (Instance == this) Instance = nullptr;
}

// May be null when no localization is available, so callers test it before reading a text.
const Localization* GameOverOverlay::CurrentTexts() const {
    return LocalizationManager::TextsFor(Texts);
}

void GameOverOverlay::OnCreate() {
    BaseComponent::OnCreate();
    Instance = this;
    RegisterEvent("OnGameOverShow", [this] { OnGameOverShow(); });
    RegisterEvent("OnQuestShow", [this] { OnQuestShow(); });
    // The animator drives these by name. Both pointer flags follow the alpha: at 0.5 or below the
    // screen lets touches through, above it they are taken.
    RegisterProperty("ScreenAlpha", [this](float a) {
        if (!ScreenGroup) return;
        ScreenGroup->Alpha = a;
        // Only a screen that is there takes the pointer.
        ScreenGroup->BlocksRaycasts = a > 0.5f;
        ScreenGroup->Interactable = a > 0.5f;
    });
    RegisterProperty("QuestAlpha", [this](float a) {
        if (QuestGroup) QuestGroup->Alpha = a;
    });
}

void GameOverOverlay::OnFirstFrame() {
    // The first tick and star give the resting scale for all three; AnimateQuests returns to these
    // after its enlargement.
    if (Ticks[0]) TickScale = Ticks[0]->transform().LocalScale();
    if (Stars[0]) StarScale = Stars[0]->transform().LocalScale();
    Localize();
    const QuestManager* quests = QuestManager::Instance;
    if (!quests || quests->CurrentLevelQuests.Quests.empty()) {
        HideAllQuests();
    } else {
        // The screen has three quest lines, so further quests are left out.
        for (std::size_t i = 0; i < quests->CurrentLevelQuests.Quests.size() && i < 3; ++i) {
            const float percent = quests->QuestProgress[i].ProgressPercent();
            SetAlpha(Quests[i], percent >= 100.0f ? 1.0f : FadeAlpha);
            SetAlpha(Ticks[i], percent == 100.0f ? 1.0f : 0.0f);
        }
    }
    const int completed = quests ? quests->Completed() : 0;
    // Stars count completions and do not belong to particular quests: with two completed, the
    // first two are lit whichever quests those were.
    for (std::size_t i = 0; i < Stars.size(); ++i)
        SetAlpha(Stars[i], static_cast<int>(i) < completed ? 1.0f : FadeAlpha);
    // Comes after Localize, since the quest lines are prewarmed with the text they hold by then.
    PrewarmTexts();
}

void GameOverOverlay::PrewarmTexts() {
    const Localization* l = CurrentTexts();
    if (!l) return;
    // Texts that only show later are laid out now, with what they read.
    std::vector<engine::Text*> all;
    gameObject().GetComponentsInChildren(all, true);
    for (engine::Text* t : all) t->Layout();
    // The result values are built from digits, and the distance also ends in the metre sign.
    std::string digits = "0123456789";
    digits += l->Metre;
    for (engine::Text* value : {Distance, Style, Birds, Fish, Score})
        if (value) value->Prewarm(digits);
    if (Tip) {
        std::string tips;
        for (const std::string* tip :
             {&l->SpeedTip, &l->DiveTip, &l->BombTip, &l->SharkTip, &l->DrownTip, &l->PentapusTip,
              &l->IcebergTip, &l->StingrayTip, &l->EagleTip})
            tips += *tip + " ";
        Tip->Prewarm(tips);
    }
    // The glyphs of every level's quests (the lines share one size), and room in each line.
    if (const QuestManager* q = QuestManager::Instance; q && Quests[0]) {
        std::string all = " 0123456789()%";
        for (const QuestAsset& level : q->LevelQuests)
            for (const game::Quest& quest : level.Quests) all += q->GetQuestText(quest) + " ";
        Quests[0]->Prewarm(all);
    }
    for (engine::Text* quest : Quests)
        if (quest) quest->Prewarm(quest->GetText() + " 0123456789()% 0123456789");
    for (engine::Text* count : {GlideMasteryCount, DiveMasteryCount})
        if (count) count->Prewarm(digits + "/ " + l->Bird + " " + l->Fish);
    // The level line alternates between the numbered format and the level-up words, so both sets
    // of characters are needed.
    if (Level) Level->Prewarm(l->LevelFormat + l->LevelUp + "0123456789");
}

void GameOverOverlay::SubscribeEvents() {
    EventManager::Global()->Subscribe(this, EventTypes);
}

void GameOverOverlay::OnEvent(int eventName, const Payload& data) {
    switch (eventName) {
        case Events::UI::ShowGameOver:
            // The sender must supply a DefeatReason as the payload, as it picks the tip.
            ShowGameOver(data.Get<DefeatReason>());
            break;
        case Events::UI::HideOptions:
            HideOptions();
            break;
        case Events::Game::Localize:
            Localize();
            // A new language may bring new characters, so prewarming is repeated once the new
            // texts are set.
            PrewarmTexts();
            break;
        default:
            break;
    }
}

void GameOverOverlay::ShowLevel() {
    const Localization* l = CurrentTexts();
    if (Level && l) {
        FormatTextInto(_text, l->LevelFormat, {std::to_string(LocalDataHelper::Level())});
        Level->SetText(_text);
    }
}

// Empties the text as well as the colour, so a line that later gets its alpha raised shows no old
// quest.
void GameOverOverlay::HideAllQuests() {
    for (std::size_t i = 0; i < 3; ++i) {
        if (Quests[i]) {
            Quests[i]->SetText("");
            Quests[i]->SetColor({1, 1, 1, 0});
        }
        if (Ticks[i]) Ticks[i]->SetColor({1, 1, 1, 0});
    }
}

// With onlyProgressed, lines whose quest did not move during the run keep their present text;
// otherwise all are rewritten, as after a language or level change.
void GameOverOverlay::UpdateQuests(bool onlyProgressed) {
    const QuestManager* quests = QuestManager::Instance;
    if (!quests) return;
    const std::size_t n = std::min<std::size_t>(quests->CurrentLevelQuests.Quests.size(), 3);
    for (std::size_t i = 0; i < n; ++i) {
        if (onlyProgressed && !quests->QuestProgress[i].ProgressedOnRun) continue;
        if (!Quests[i]) continue;
        // The tick goes along with the text and is null where the line has none.
        engine::RectTransform* tick = Ticks[i] ? &Rect(*Ticks[i]) : nullptr;
        quests->UpdateQuestText(*Quests[i], tick, quests->CurrentLevelQuests.Quests[i],
                                quests->QuestProgress[i]);
    }
}

void GameOverOverlay::Localize() {
    ShowLevel();
    if (const Localization* l = CurrentTexts()) {
        auto set = [](engine::Text* t, const std::string& s) {
            if (t) t->SetText(s);
        };
        set(DistanceLabel, l->DistanceSailed);
        set(StyleLabel, l->StylePoints);
        set(BirdsLabel, l->BirdsCollected);
        set(FishLabel, l->FishCollected);
        set(ScoreLabel, l->Score);
        set(RetryButtonText, l->Retry);
        set(ContinueButtonText, l->Continue);
        set(GameOverText, l->GameOver);
        set(GlideMasteryText, l->GlideMastery);
        set(DiveMasteryText, l->DiveMastery);
    }
    // After the labels are set, because the mastery layout measures their new widths.
    UpdateMasteryTexts();
    const QuestManager* quests = QuestManager::Instance;
    if (!quests || quests->CurrentLevelQuests.Quests.empty())
        HideAllQuests();
    else
        UpdateQuests(false);
}

void GameOverOverlay::UpdateMasteryTexts() {
    const Localization* l = CurrentTexts();
    const UpgradesManager* upgrades = UpgradesManager::Instance;
    const QuestManager* quests = QuestManager::Instance;
    if (!l || !upgrades) return;
    struct Line {
        engine::Text* text;
        engine::Text* count;
        engine::UIImage* star;
        int collected;
        int needed;
        // Refers to the noun inside the localization record, which outlives this local table.
        const std::string& noun;
    };
    const Line lines[] = {
        {GlideMasteryText, GlideMasteryCount, GlideMasteryStar, LocalDataHelper::BirdsCollected(),
         upgrades->MasterGliderBirdsCollected, l->Bird},
        {DiveMasteryText, DiveMasteryCount, DiveMasteryStar, LocalDataHelper::FishCollected(),
         upgrades->MasterDiverFishCollected, l->Fish}};
    for (const Line& line : lines) {
        if (!line.text || !line.count || !line.star) continue;
        // Reaching the needed number exactly already counts as mastered.
        if (line.collected < line.needed) {
            line.text->SetAlpha(0.5f);
            line.star->gameObject().SetActive(false);
            line.count->gameObject().SetActive(true);
            // The plural follows the needed number, not the collected one, as the noun stands
            // after it in "3/50".
            const std::string noun = quests ? quests->Pluralize(line.needed, line.noun) : line.noun;
            FormatTextInto(_text, MasteryCountFormat,
                           {std::to_string(line.collected), std::to_string(line.needed), noun});
            line.count->SetText(_text);
            // Centres label and count as one line, each moved by half the other's width. A label
            // 300 wide and a count 100 wide go to -50 and 150, spanning -200 to 100 and 100 to
            // 200. The count's text must be set before this, as its width is measured here.
            Rect(*line.text).AnchoredPosition.x = -line.count->PreferredWidth() / 2.0f;
            Rect(*line.count).AnchoredPosition.x = line.text->PreferredWidth() / 2.0f;
        } else {
            line.text->SetAlpha(1.0f);
            Rect(*line.text).AnchoredPosition.x = 0.0f;
            line.star->gameObject().SetActive(true);
            line.count->gameObject().SetActive(false);
            // The star's centre is one font size past the label's right edge: width 300 at size 40
            // gives 190.
            Rect(*line.star).AnchoredPosition.x =
                line.text->PreferredWidth() / 2.0f + static_cast<float>(line.text->FontSize);
        }
    }
}

void GameOverOverlay::ShowGameOver(DefeatReason reason) {
    _shown = true;
    if (Animator) Animator->SetBool(QuestParameter, true);
    // Brings only the lines that moved in this run up to date; their ticks and stars wait for
    // AnimateQuests.
    UpdateQuests(true);
    if (Animator) {
        // Hide is cleared before Show is set, so a trigger left from the last closing does not
        // compete with this opening.
        Animator->ResetTrigger(HideParameter);
        Animator->SetTrigger(ShowParameter);
    }
    const Localization* l = CurrentTexts();
    const GameLayer* hud = GameLayer::Instance;
    const std::string& metre = l ? l->Metre : kEmpty;
    if (Distance && WorldManager::Instance)
        Distance->SetText(std::to_string(WorldManager::Instance->DistanceTravelledInMeters()) +
                          metre);
    if (hud) {
        // Copied from the HUD's own text, so both show the points in the same form.
        if (Style && hud->PointsText) Style->SetText(hud->PointsText->GetText());
        if (Birds) Birds->SetText(std::to_string(hud->Birds));
        if (Fish) Fish->SetText(std::to_string(hud->Fish));
        // The cast drops the fraction: 1234.9 shows as 1234.
        if (Score) Score->SetText(std::to_string(static_cast<int>(hud->Score())));
    }
    // Continue is offered only if the milestone manager reports a last milestone to start from.
    const bool canContinue =
        MilestoneManager::Instance && MilestoneManager::Instance->LastMilestone();
    if (ContinueButton) ContinueButton->SetActive(canContinue);
    // Retry stands alone in the middle, or beside Continue.
    if (RetryButton && ContinueButton)
        if (auto* retry = RetryButton->GetComponent<engine::RectTransform>())
            retry->AnchoredPosition.x =
                canContinue
                    ? -ContinueButton->GetComponent<engine::RectTransform>()->AnchoredPosition.x
                    : 0.0f;
    if (Tip && l) {
        // Starts at the empty text, so a reason without a tip clears the previous run's one.
        const std::string* tip = &kEmpty;
        switch (reason) {
            case DefeatReason::Whale:
                // Two tips fit a loss to the whale, so one is drawn with about even chances.
                tip = engine::Random::Value() > 0.5f ? &l->SpeedTip : &l->DiveTip;
                break;
            case DefeatReason::Bomb:
                tip = &l->BombTip;
                break;
            case DefeatReason::Shark:
                tip = &l->SharkTip;
                break;
            case DefeatReason::Drown:
                tip = &l->DrownTip;
                break;
            case DefeatReason::Pentapus:
                tip = &l->PentapusTip;
                break;
            case DefeatReason::Iceberg:
                tip = &l->IcebergTip;
                break;
            case DefeatReason::Stingray:
                tip = &l->StingrayTip;
                break;
            case DefeatReason::Eagle:
                tip = &l->EagleTip;
                break;
            default:
                break;
        }
        Tip->SetText(*tip);
    }
    // Repeated here because the collected totals may have grown since the texts were last
    // localized.
    UpdateMasteryTexts();
}

// Called from the animation, so the cleanup event goes out at the clip's moment and not when
// ShowGameOver begins.
void GameOverOverlay::OnGameOverShow() {
    EventManager::Global()->Fire(Events::Game::Cleanup);
}

void GameOverOverlay::OnQuestShow() {
    StartRoutine(AnimateQuests());
}

// Plays the newly completed quests one after another, stores progress, and either closes the quest
// panel or carries on with the level-up. Each wait hands control back to the engine, so the screen
// stays responsive meanwhile.
engine::Routine GameOverOverlay::AnimateQuests() {
    QuestManager* quests = QuestManager::Instance;
    if (!quests) co_return;
    const int completed = quests->Completed();
    const int completedOnRun = quests->CompletedOnRun();
    int animated = 0;
    const std::size_t n = std::min<std::size_t>(quests->CurrentLevelQuests.Quests.size(), 3);
    for (std::size_t i = 0; i < n; ++i) {
        const game::QuestProgress& slot = quests->QuestProgress[i];
        // Quests completed in earlier runs were lit before, and unfinished ones stay faded, so
        // both are passed over.
        if (!slot.ProgressedOnRun || slot.ProgressPercent() != 100.0f) continue;
        SetAlpha(Quests[i], 1.0f);
        // New stars follow those already earned. With 3 completed, 2 of them on this run, the
        // first animated quest gets star 0 + 3 - 2 = 1 and the next gets star 2. An index outside
        // the three stars lights none.
        const int starIndex = animated + completed - completedOnRun;
        engine::UIImage* star =
            starIndex >= 0 && starIndex < 3 ? Stars[static_cast<std::size_t>(starIndex)] : nullptr;
        engine::UIImage* tick = Ticks[i];
        for (float elapsed = 0.0f; elapsed < FadeDuration; elapsed += engine::Time::DeltaTime()) {
            const float t = elapsed / FadeDuration;
            if (tick) tick->SetColor({1, 1, 1, MathfExtensions::Clamp01(t)});
            // The tick grows from nothing, while the star, already visible but faded, grows from
            // its resting size.
            SetScale(tick, MathfExtensions::EaseOut(Vector3{}, TickScale * QuestScale, t));
            SetAlpha(star, MathfExtensions::Lerp(FadeAlpha, 1.0f, t));
            SetScale(star, MathfExtensions::EaseOut(StarScale, StarScale * QuestScale, t));
            co_await engine::Yield::NextFrame();
        }
        // The loop ends before t is set to 1, so the full values are written here; they also cover
        // a zero FadeDuration, where the loop never runs.
        if (tick) tick->SetColor({1, 1, 1, 1});
        SetAlpha(star, 1.0f);
        for (float elapsed = 0.0f; elapsed < FadeDuration; elapsed += engine::Time::DeltaTime()) {
            const float t = elapsed / FadeDuration;
            SetScale(tick, MathfExtensions::EaseIn(TickScale * QuestScale, TickScale, t));
            SetScale(star, MathfExtensions::EaseIn(StarScale * QuestScale, StarScale, t));
            co_await engine::Yield::NextFrame();
        }
        // Ends exactly at the resting scale, whatever the last frame's t was.
        SetScale(tick, TickScale);
        SetScale(star, StarScale);
        ++animated;
    }
    // Reached even if no quest was animated, so partial progress is stored too.
    quests->StoreProgress();
    if (!quests->DidCompleteAll()) {
        co_await Wait::Two;
        if (Animator) Animator->SetBool(QuestParameter, false);
        co_return;
    }
    // Kept off while the routine fades the level line by hand, and switched on again before the
    // cross-fade is triggered.
    if (Animator) Animator->SetEnabled(false);
    // The quest lines still show the finished level; they are rewritten only after the cross-fade.
    quests->ProgressLevel();
    const Localization* l = CurrentTexts();
    if (FadeDuration > 0.0f && Level) {
        for (float elapsed = 0.0f; elapsed < FadeDuration; elapsed += engine::Time::DeltaTime()) {
            Level->SetAlpha(1.0f - elapsed / FadeDuration);
            co_await engine::Yield::NextFrame();
        }
        // The words change while the line is faded out, so the swap is not seen.
        Level->SetText(l ? l->LevelUp : kEmpty);
        for (float elapsed = 0.0f; elapsed < FadeDuration; elapsed += engine::Time::DeltaTime()) {
            Level->SetAlpha(elapsed / FadeDuration);
            co_await engine::Yield::NextFrame();
        }
        Level->SetAlpha(1.0f);
    } else if (Level) {
        // With no fade time the words are swapped at once.
        Level->SetText(l ? l->LevelUp : kEmpty);
    }
    co_await Wait::Two;
    if (Animator) {
        Animator->SetEnabled(true);
        Animator->SetTrigger(CrossFadeQuestParameter);
    }
    // Leaves the cross-fade time to run before the new level number and quests replace the old
    // ones.
    co_await engine::Yield::WaitSeconds(LevelUpDuration);
    ShowLevel();
    // Looks at the quests as they are after ProgressLevel; no quests left means blank lines.
    if (quests->CurrentLevelQuests.Quests.empty()) {
        HideAllQuests();
    } else {
        UpdateQuests(false);
        // The new level starts with faded lines and no ticks, undoing what the animation lit.
        for (std::size_t i = 0; i < 3; ++i) {
            SetAlpha(Quests[i], FadeAlpha);
            SetAlpha(Ticks[i], 0.0f);
        }
    }
    for (engine::UIImage* star : Stars) SetAlpha(star, FadeAlpha);
    co_await Wait::Two;
    co_await Wait::Two;
    if (Animator) Animator->SetBool(QuestParameter, false);
}

void GameOverOverlay::OnRetry() {
    // A second press while the screen fades away starts no second run.
    if (!_shown) return;
    if (Animator) {
        Animator->SetTrigger(HideParameter);
        Animator->ResetTrigger(ShowParameter);
    }
    // Cleared before the ad call, so presses made while an ad is up are refused.
    _shown = false;
    // A null milestone means the next run does not start from a checkpoint.
    AdManager::ThroughInterstitial([this] { Retry(nullptr); });
}

void GameOverOverlay::OnContinue() {
    if (!_shown) return;
    if (Animator) {
        Animator->SetTrigger(HideParameter);
        Animator->ResetTrigger(ShowParameter);
    }
    _shown = false;
    AdManager::ThroughRewarded([this] {
        // The checkpoint is looked up when the callback runs, not at the press.
        Retry(MilestoneManager::Instance ? MilestoneManager::Instance->CheckpointMilestone()
                                         : nullptr);
    });
}

void GameOverOverlay::OnPlayTutorial() {
    if (!_shown) return;
    // The reset comes before the retry, so the lessons are ready for the next run. _shown is left
    // set, as OnRetry tests it again.
    if (ResetTutorial) ResetTutorial();
    OnRetry();
}

void GameOverOverlay::ShowLeaderboard() {
    // The boards stay closed while the options are up, since those lie over this screen.
    if (!_shown || _optionsShown || !SocialManager::Instance) return;
    SocialManager::Instance->ShowLeaderboard();
}

void GameOverOverlay::ShowAchievements() {
    if (!_shown || _optionsShown || !SocialManager::Instance) return;
    SocialManager::Instance->ShowAchievements();
}

void GameOverOverlay::ShowOptions() {
    if (!_shown || _optionsShown) return;
    // Stays set until the HideOptions event arrives, blocking a second opening and the boards.
    _optionsShown = true;
    if (Animator) Animator->SetTrigger(ShowOptionsParameter);
    EventManager::Global()->Fire(Events::UI::ShowOptions);
}

// Answers the event and fires none itself, so it cannot set off a loop.
void GameOverOverlay::HideOptions() {
    _optionsShown = false;
    if (Animator) Animator->SetTrigger(HideOptionsParameter);
}

void GameOverOverlay::Retry(const MilestoneAsset* milestone) {
    // The run controller's next run: Retry, then Game.Retry with the same milestone.
    if (WorldManager::Instance) WorldManager::Instance->StartNextRun(milestone);
}

}  // namespace game
