/*
 * Runs the display of a run: distance, spirit points, the chain of tricks, and the banners for
 * quests, milestones and checkpoints. Events arrive in OnEvent, which updates numbers or starts
 * routines that animate a banner over many frames. The handles of the banner routines are kept so
 * that a newer event can stop the old one first. Chain links gather in ChainPoints until
 * CompleteChain turns them into spirit points. Texts are built in the shared buffer _text, so each
 * must be handed on before the next one is built.
 */
#include "game/hud/GameLayer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapeTextures.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/framework/CachedPrefs.h"
#include "game/framework/Constants.h"
#include "game/framework/EventManager.h"
#include "game/framework/LocalDataHelper.h"
#include "game/framework/RealTime.h"
#include "game/hud/IScoreReporter.h"
#include "game/localization/Localization.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextFormat.h"
#include "game/milestones/MilestoneManager.h"
#include "game/player/Floatable.h"
#include "game/progression/QuestManager.h"
#include "game/world/IRunCharacter.h"
#include "game/world/MilestoneAsset.h"
#include "game/world/WorldManager.h"

namespace game {

using engine::Vector2;

namespace {

// The result is dereferenced unchecked, so the component's object must carry a RectTransform.
engine::RectTransform& Rect(engine::Component& c) {
    return *c.gameObject().GetComponent<engine::RectTransform>();
}

// The clamp lets callers pass a time that has run over: 0.33 of 0.3 seconds gives 1.1, which still
// ends exactly on b.
Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

void AppendInt(std::string& out, long long value) {
    // The longest 64-bit value takes 20 characters with its sign, so 24 are enough. No terminator
    // is written, hence the append by range.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// A named string rather than a literal, so that choosing between it and a localized text yields a
// reference and makes no temporary copy.
const std::string kEmpty;

}  // namespace

GameLayer::~GameLayer() {
    // Cleared only if it is still this layer, since a newer one may already have put itself there.
    if (Instance == this) Instance = nullptr;
    if (IPickupLayer::Instance == this) IPickupLayer::Instance = nullptr;
}

// Spirit points plus the metres travelled. Without a world the distance counts as zero.
float GameLayer::Score() const {
    const float travelled =
        WorldManager::Instance
            ? static_cast<float>(WorldManager::Instance->DistanceTravelledInMeters())
            : 0.0f;
    return SpiritPoints + travelled;
}

const Localization* GameLayer::CurrentTexts() const {
    return LocalizationManager::TextsFor(Texts);
}

void GameLayer::OnCreate() {
    BaseComponent::OnCreate();
    Instance = this;
    IPickupLayer::Instance = this;
    // Room for the longest chains a good player strings together.
    ChainPoints.reserve(64);
    _text.reserve(96);
    RegisterEvent("OnQuestHidden", [this] { OnQuestHidden(); });
    RegisterProperty("HudAlpha", [this](float a) {
        if (HudGroup) HudGroup->Alpha = a;
    });
    RegisterProperty("CheckpointAlpha", [this](float a) {
        if (CheckpointGroup) CheckpointGroup->Alpha = a;
    });
    if (BaseChainText) {
        BaseChainText->SetAlpha(0.0f);
        // The template's own place is where entry 0 rests; the slides work out every other entry's
        // place from it. The template itself stays hidden, and only its copies are shown.
        BaseChainOffset = Rect(*BaseChainText).AnchoredPosition;
    }
    // The entries are made now, not in the middle of a run.
    if (BaseChainText && ChainContent)
        while (ChainTexts.size() < static_cast<std::size_t>(PrewarmedChainTexts)) MakeChainText();
    if (QuestCanvas) {
        Rect(*QuestCanvas).AnchoredPosition.y = 0.0f;
        QuestCanvas->Alpha = 0.0f;
    }
}

void GameLayer::OnFirstFrame() {
    PrewarmTexts();
    // The bests a defeat compares with are read now, so the defeat only writes.
    LocalDataHelper::FurthestDistance();
    LocalDataHelper::TopScore();
    LocalDataHelper::PlayCount();
}

// Runs on the first frame and again when the language changes, because the new texts bring other
// letters. Without texts it does nothing.
void GameLayer::PrewarmTexts() {
    const Localization* l = CurrentTexts();
    if (!l) return;
    // Texts that only show later are laid out now, with what they read.
    std::vector<engine::Text*> all;
    gameObject().GetComponentsInChildren(all, true);
    for (engine::Text* t : all) t->Layout();
    std::string digits = "0123456789";
    digits += l->Metre;
    if (DistanceText) DistanceText->Prewarm(digits);
    if (CheckpointDistanceText) CheckpointDistanceText->Prewarm(digits);
    if (PointsText) PointsText->Prewarm("0123456789");
    if (CheckpointLabelText) CheckpointLabelText->Prewarm(l->Checkpoint);
    if (DiscoveredText) DiscoveredText->Prewarm(l->Discovered);
    if (MilestoneNameText && MilestoneManager::Instance) {
        std::string names;
        for (const MilestoneAsset& m : MilestoneManager::Instance->Milestones)
            names += m.Name + " ";
        MilestoneNameText->Prewarm(names);
    }
    // The banner's stars and tick are drawn from shape textures made on first use.
    engine::ShapeTextures::Get(engine::ShapeKind::Star);
    engine::ShapeTextures::Get(engine::ShapeKind::Tick);
    // Every name an entry of the chain can carry, its total line and the numbers.
    // The glyphs are shared by every entry; each entry needs room for the longest one.
    std::string chain = "0123456789 ";
    std::string longest;
    for (const std::string* name :
         {&l->Glide, &l->Dive, &l->Jump, &l->GlideToWaveFront, &l->GlideToWaveTop, &l->DropOnWave,
          &l->DiveToWave, &l->GlideOver, &l->DiveUnder, &l->Bird, &l->Fish, &l->CloseCall,
          &l->ChainFormat}) {
        chain += *name + " ";
        if (name->size() > longest.size()) longest = *name;
    }
    // Leaves room for a space and seven digits after the longest name, so that a growing score
    // still fits.
    longest += " 0000000";
    if (!ChainTexts.empty()) ChainTexts.front()->Prewarm(chain);
    for (engine::Text* entry : ChainTexts) entry->Prewarm(longest);
    if (Quest) {
        // Every level's quests: a level rise brings new ones in the middle of a session.
        std::string quests;
        if (const QuestManager* q = QuestManager::Instance)
            for (const QuestAsset& level : q->LevelQuests)
                for (const game::Quest& quest : level.Quests)
                    quests += q->GetQuestText(quest) + " ";
        quests += l->GlideMastery + " " + l->DiveMastery;
        Quest->Prewarm(quests);
    }
}

void GameLayer::SubscribeEvents() {
    // A new case in OnEvent also needs its event in EventTypes, which is the list subscribed to
    // here.
    EventManager::Global()->Subscribe(this, EventTypes);
}

void GameLayer::OnEvent(int eventName, const Payload& data) {
    switch (eventName) {
        case Events::Game::Start:
        case Events::Game::Retry:
            OnStart(data.Get<const MilestoneAsset*>());
            break;
        case Events::Game::Defeat:
            OnDefeat();
            break;
        case Events::Game::Localize:
            PrewarmTexts();
            // The distance carries the localized metre sign, so it is written again even though
            // the number is the same.
            SetDistance(Distance);
            break;
        case Events::Collidable::CloseCall: {
            const Localization* l = CurrentTexts();
            _text.assign(l ? l->CloseCall : kEmpty);
            _text += " 30";
            // The 30 in the text and the 30 passed as points have to stay equal. AddChain receives
            // a view of _text, so nothing on its way to the entry may write to that buffer.
            AddChain(_text, 30);
            break;
        }
        case Events::Character::QuestComplete:
            StopQuestComplete();
            _questRoutine = StartRoutine(QuestComplete(data.Get<game::Quest>()));
            break;
        case Events::Character::MasterGlide:
        case Events::Character::MasterDive: {
            const QuestType type = eventName == Events::Character::MasterGlide
                                       ? QuestType::GlideMastery
                                       : QuestType::DiveMastery;
            StopQuestComplete();
            // Mastery has no quest of its own in the event, so one that carries only the type is
            // made, and both kinds share the same banner routine.
            _questRoutine = StartRoutine(QuestComplete(game::Quest{type, 0.0f, false, false}));
            break;
        }
        case Events::World::StartMilestone:
            if (!_milestoneRoutine.IsNull()) StopRoutine(_milestoneRoutine);
            _milestoneRoutine = StartRoutine(ShowMilestone());
            break;
        case Events::World::ApproachMilestone:
            StopApproachMilestone();
            _approachRoutine = StartRoutine(ApproachMilestone(data.Get<const MilestoneAsset*>()));
            break;
        default:
            break;
    }
}

void GameLayer::OnStart(const MilestoneAsset* milestone) {
    // Counted when a run starts, so a run that is given up counts as well.
    LocalDataHelper::SetPlayCount(LocalDataHelper::PlayCount() + 1);
    Show();
    Birds = Fish = 0;
    const float metersPerPoint =
        WorldManager::Instance ? WorldManager::Instance->MetersPerPoint : 1.0f;
    // StartDistance is in world units: 500 at 0.5 metres per unit starts the display at 250. A
    // null milestone means a start from zero.
    Distance = milestone ? static_cast<int>(milestone->StartDistance * metersPerPoint) : 0;
    SetSpiritPoints(0.0f);
}

// The stored bests can only rise, as each is the larger of the old value and this run's. They are
// written and flushed before the score is reported. Stopping the approach routine keeps a
// countdown from running on after the run.
void GameLayer::OnDefeat() {
    LocalDataHelper::SetFurthestDistance(std::max(LocalDataHelper::FurthestDistance(), Distance));
    LocalDataHelper::SetTopScore(std::max(LocalDataHelper::TopScore(), static_cast<int>(Score())));
    CachedPrefs::Flush();
    if (Leaderboards) Leaderboards->ReportScore();
    if (Animator) Animator->SetBool(ShowCheckpointParameter, false);
    Hide();
    StopApproachMilestone();
}

void GameLayer::OnFixedStep() {
    const WorldManager* world = WorldManager::Instance;
    // Distance moves only while the character is alive, so OnDefeat still finds the last value
    // reached.
    if (world && world->Character &&
        world->Character->RunCharacterState() == Enums::CharacterState::Alive)
        Distance = world->DistanceInMeters();
    const float now = static_cast<float>(engine::Time::UnscaledTime());
    // The text is rebuilt only for a new number and only after the interval has passed, which
    // spares a new layout on each step.
    if (Distance != LastSetDistance && now - LastSetDistanceTime > UpdateDistanceTextInterval) {
        SetDistance(Distance);
        LastSetDistanceTime = now;
    }
    if (GameLayerSettings::Debug && DebugText && world) {
        _text.clear();
        AppendInt(_text, std::lround(world->Distance()));
        _text += "m\n";
        AppendInt(_text, std::lround(Character ? Character->Velocity : 0.0f));
        _text += "m/s\n";
        AppendInt(_text, std::lround(world->CharacterVelocity()));
        _text += "m/s";
        DebugText->SetText(_text);
    }
}

void GameLayer::SetDistance(int distance) {
    // Noted even without a text element, or OnFixedStep would see a difference again and again.
    LastSetDistance = distance;
    if (!DistanceText) return;
    const Localization* l = CurrentTexts();
    _text.clear();
    AppendInt(_text, distance);
    if (l) _text += l->Metre;
    DistanceText->SetText(_text);
}

void GameLayer::SetSpiritPoints(float points) {
    if (points == SpiritPoints) return;
    SpiritPoints = points;
    if (!PointsText) return;
    _text.clear();
    // The fraction is cut off for display only: 149.5 shows as 149, while SpiritPoints keeps the
    // half.
    AppendInt(_text, static_cast<long long>(points));
    PointsText->SetText(_text);
}

void GameLayer::Show() {
    if (Animator) Animator->SetBool(ShowParameter, true);
}

void GameLayer::Hide() {
    if (Animator) Animator->SetBool(ShowParameter, false);
}

void GameLayer::AddChain(std::string_view text, int points) {
    // The first link of a new chain cuts off the closing animation of the last one, which would
    // otherwise go on moving the entries the new chain is about to use.
    if (ChainPoints.empty()) StopEndChain();
    // Called before the points are added, so the size is the new link's index, and AddChainText
    // counts only the links before it.
    AddChainText(text, static_cast<int>(ChainPoints.size()));
    ChainPoints.push_back(points);
}

// Returns the link's index, to be passed to UpdateActiveChain while the trick goes on. The first
// link of a chain gets 0. The index holds only for the chain it was given out in, as CompleteChain
// empties the list.
int GameLayer::AddActiveChain(std::string_view text, int points) {
    AddChain(text, points);
    return static_cast<int>(ChainPoints.size()) - 1;
}

void GameLayer::UpdateActiveChain(std::string_view text, int points, int index) {
    // An index that doesn't fit the current chain, such as one kept after the chain was completed,
    // adds a new link instead.
    if (ChainPoints.empty() || index < 0 || index >= static_cast<int>(ChainPoints.size())) {
        AddChain(text, points);
        return;
    }
    ChainPoints[static_cast<std::size_t>(index)] = points;
    if (engine::Text* entry = Entry(index)) entry->SetText(text);
}

void GameLayer::AddChainText(std::string_view text, int index) {
    // Once the list is full, each new link scrolls it by one step. With 4 visible, the fifth link
    // finds 4 before it, so the list moves one step and entry 4 - 4 = 0 slides out.
    if (static_cast<int>(ChainPoints.size()) >= MaxVisibleChains && ChainContent) {
        ChainContentOffset = {ChainContentOffset.x - ChainOffset.x,
                              ChainContentOffset.y - ChainOffset.y};
        if (!_scrollRoutine.IsNull()) StopRoutine(_scrollRoutine);
        _scrollRoutine =
            StartRoutine(ScrollChain(ChainContent->AnchoredPosition, ChainContentOffset));
        // The entry that scrolls past the top of the list leaves it, clear of the distance.
        const int leaving = static_cast<int>(ChainPoints.size()) - MaxVisibleChains;
        if (leaving >= 0 && !ChainTexts.empty()) StartRoutine(SlideOut(leaving));
    }
    // Adds entries when fewer than needed were made, but never beyond PrewarmedChainTexts; past
    // that, Entry hands out the old ones again.
    while (index >= static_cast<int>(ChainTexts.size()) &&
           ChainTexts.size() < static_cast<std::size_t>(PrewarmedChainTexts) && BaseChainText &&
           ChainContent)
        MakeChainText();
    engine::Text* entry = Entry(index);
    if (!entry) return;
    entry->SetText(text);
    StartRoutine(SlideIn(index));
}

// Needs BaseChainText and ChainContent to be set. The number of entries so far gives the place:
// with 2 made, the third stands two steps from the template. It starts out transparent, and
// SlideIn makes it visible.
void GameLayer::MakeChainText() {
    // A copy of the template entry, one step further down the list.
    const float index = static_cast<float>(ChainTexts.size());
    const engine::RectTransform& base = Rect(*BaseChainText);
    engine::GameObject& copy =
        scene().CreateObject(BaseChainText->gameObject().Name(), &ChainContent->transform());
    engine::RectTransform& rect = copy.AddComponent<engine::RectTransform>();
    rect.AnchorMin = base.AnchorMin;
    rect.AnchorMax = base.AnchorMax;
    rect.Pivot = base.Pivot;
    rect.SizeDelta = base.SizeDelta;
    rect.AnchoredPosition = {base.AnchoredPosition.x + ChainOffset.x * index,
                             base.AnchoredPosition.y + ChainOffset.y * index};
    engine::Text& entry = copy.AddComponent<engine::Text>();
    entry.FontSize = BaseChainText->FontSize;
    entry.Alignment = BaseChainText->Alignment;
    entry.Wrap = BaseChainText->Wrap;
    entry.RaycastTarget = BaseChainText->RaycastTarget;
    entry.color = BaseChainText->color;
    entry.ShadowColor = BaseChainText->ShadowColor;
    entry.ShadowOffset = BaseChainText->ShadowOffset;
    entry.SetAlpha(0.0f);
    ChainTexts.push_back(&entry);
}

engine::Text* GameLayer::Entry(int index) const {
    if (ChainTexts.empty() || index < 0) return nullptr;
    // Entries far past the top of a long chain have scrolled away: their elements serve again.
    return ChainTexts[static_cast<std::size_t>(index) % ChainTexts.size()];
}

void GameLayer::SetEntry(int index, const Vector2& position, float alpha) {
    // Callers must make sure that there are entries, as the result of Entry is not tested.
    engine::Text& entry = *Entry(index);
    Rect(entry).AnchoredPosition = position;
    entry.SetAlpha(alpha);
}

engine::Routine GameLayer::ScrollChain(Vector2 from, Vector2 to) {
    float elapsed = 0.0f;
    while (elapsed < ChainShowDuration) {
        elapsed += engine::Time::DeltaTime();
        ChainContent->AnchoredPosition = Lerp(from, to, elapsed / ChainShowDuration);
        co_await engine::Yield::NextFrame();
    }
    ChainContent->AnchoredPosition = to;
}

// Moves a link to its resting place while fading it in. It runs on unscaled time, so slowing the
// game down does not slow the list.
engine::Routine GameLayer::SlideIn(int index) {
    const float i = static_cast<float>(index);
    const Vector2 rest{BaseChainOffset.x + ChainOffset.x * i,
                       BaseChainOffset.y + ChainOffset.y * i};
    const Vector2 from{rest.x + AnimateInChainOffset.x, rest.y + AnimateInChainOffset.y};
    float elapsed = 0.0f;
    // Set before the first wait, because a reused element still has the place and alpha of its
    // earlier link.
    SetEntry(index, from, 0.0f);
    while (elapsed < ChainShowDuration) {
        co_await engine::Yield::NextFrame();
        elapsed += engine::Time::UnscaledDeltaTime();
        const float t = elapsed / ChainShowDuration;
        SetEntry(index, Lerp(from, rest, t), std::clamp(t, 0.0f, 1.0f));
    }
}

// The reverse of SlideIn: from the resting place back out by the same offset, fading to zero.
engine::Routine GameLayer::SlideOut(int index) {
    const float i = static_cast<float>(index);
    const Vector2 rest{BaseChainOffset.x + ChainOffset.x * i,
                       BaseChainOffset.y + ChainOffset.y * i};
    const Vector2 to{rest.x + AnimateInChainOffset.x, rest.y + AnimateInChainOffset.y};
    float elapsed = 0.0f;
    while (elapsed < ChainHideDuration) {
        co_await engine::Yield::NextFrame();
        elapsed += engine::Time::UnscaledDeltaTime();
        const float t = elapsed / ChainHideDuration;
        SetEntry(index, Lerp(rest, to, t), 1.0f - std::clamp(t, 0.0f, 1.0f));
    }
}

// Folds the links from the second on into the place of entry 0, whose text CompleteChain has set
// to the total, then holds and slides that entry out. The count is passed in because ChainPoints
// is emptied as soon as the closing has begun.
engine::Routine GameLayer::CloseChain(int count) {
    ChainContentOffset = {};
    if (ChainContent) ChainContent->AnchoredPosition = {};
    float elapsed = 0.0f;
    while (elapsed < ChainHideDuration) {
        co_await engine::Yield::NextFrame();
        elapsed += engine::Time::UnscaledDeltaTime();
        const float t = std::clamp(elapsed / ChainHideDuration, 0.0f, 1.0f);
        // A chain longer than the entries there are shows its last ones.
        const int first = std::max(1, count - static_cast<int>(ChainTexts.size()) + 1);
        for (int i = first; i < count; ++i) {
            // Place is counted in steps down the list: link 3 halfway through stands at 1.5 with
            // half its alpha, and all of them meet at 0.
            const float at = Lerp(static_cast<float>(i), 0.0f, t);
            SetEntry(
                i, {BaseChainOffset.x + ChainOffset.x * at, BaseChainOffset.y + ChainOffset.y * at},
                1.0f - t);
        }
    }
    co_await RealTime::Wait(1.0f);
    co_await SlideOut(0);
}

void GameLayer::StopEndChain() {
    if (!_endChainRoutine.IsNull()) {
        StopRoutine(_endChainRoutine);
        _endChainRoutine = {};
    }
    // Hides what an interrupted closing left behind. Entry 0 is left out, since either the next
    // link or the total is written into it.
    for (std::size_t i = 1; i < ChainTexts.size(); ++i) ChainTexts[i]->SetAlpha(0.0f);
}

// Pays out the chain: adds up its points, multiplies them by the bonus, reports to the quests and
// starts the closing animation. An empty chain does nothing, so a second call in a row has no
// effect.
void GameLayer::CompleteChain() {
    if (ChainPoints.empty()) return;
    StopEndChain();
    const int count = static_cast<int>(ChainPoints.size());
    float sum = 0.0f;
    for (int p : ChainPoints) sum += static_cast<float>(p);
    // Each link after the first adds BonusPerChain to the factor. With a bonus of 0.5, links of
    // 30, 50 and 20 give 100 * (0.5 * 2 + 1) = 200, while a single link keeps its plain points.
    sum *= BonusPerChain * static_cast<float>(count - 1) + 1.0f;
    // Must come before the events, because the total sent with SpiritScoreTotal is read from
    // SpiritPoints and has to include this chain.
    SetSpiritPoints(SpiritPoints + sum);
    IEventManager* bus = EventManager::Global();
    bus->Fire(Events::Character::QuestAction,
              game::Quest{QuestType::SpiritScoreChain, sum, false, false});
    bus->Fire(Events::Character::QuestAction,
              game::Quest{QuestType::SpiritScoreTotal, SpiritPoints, false, false});
    bus->Fire(Events::Character::QuestAction,
              game::Quest{QuestType::SpiritChainCount, static_cast<float>(count), false, false});
    if (!ChainTexts.empty()) {
        if (count > 1) {
            const Localization* l = CurrentTexts();
            char a[16], b[16];
            const auto ea = std::to_chars(a, a + sizeof a, count).ptr;
            const auto eb =
                std::to_chars(b, b + sizeof b, static_cast<long long>(std::nearbyint(sum))).ptr;
            FormatTextInto(_text, l ? l->ChainFormat : kEmpty,
                           {std::string_view(a, static_cast<std::size_t>(ea - a)),
                            std::string_view(b, static_cast<std::size_t>(eb - b))});
            ChainTexts[0]->SetText(_text);
            _endChainRoutine = StartRoutine(CloseChain(count));
        } else {
            // A single link has nothing to fold together, so it just slides out without a total.
            _endChainRoutine = StartRoutine(SlideOut(0));
        }
    }
    ChainPoints.clear();
}

// Fades the banner in, then the name on it, holds both while there is a current milestone, and
// fades the banner out. The name starts transparent so that it doesn't come in along with the
// banner.
engine::Routine GameLayer::ShowMilestone() {
    const MilestoneAsset* milestone =
        MilestoneManager::Instance ? MilestoneManager::Instance->CurrentMilestone() : nullptr;
    const Localization* l = CurrentTexts();
    if (DiscoveredText) DiscoveredText->SetText(l ? l->Discovered : kEmpty);
    if (MilestoneNameText) {
        MilestoneNameText->SetText(milestone ? milestone->Name : kEmpty);
        MilestoneNameText->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    }
    float elapsed = 0.0f;
    while (elapsed <= ShowMilestoneDuration) {
        if (MilestonCanvas) MilestonCanvas->Alpha = elapsed / ShowMilestoneDuration;
        co_await engine::Yield::NextFrame();
        elapsed += engine::Time::DeltaTime();
    }
    if (MilestonCanvas) MilestonCanvas->Alpha = 1.0f;
    elapsed = 0.0f;
    while (elapsed <= ShowMilestoneNameDuration) {
        if (MilestoneNameText) MilestoneNameText->SetAlpha(elapsed / ShowMilestoneNameDuration);
        co_await engine::Yield::NextFrame();
        elapsed += engine::Time::DeltaTime();
    }
    if (MilestoneNameText) MilestoneNameText->SetAlpha(1.0f);
    // Asks again at intervals instead of waiting for an event. If there is no milestone by now,
    // the banner goes straight on to fading out.
    while (MilestoneManager::Instance && MilestoneManager::Instance->CurrentMilestone())
        co_await Wait::Fifth;
    elapsed = 0.0f;
    while (elapsed < ShowMilestoneDuration) {
        co_await engine::Yield::NextFrame();
        elapsed += engine::Time::DeltaTime();
        if (MilestonCanvas)
            MilestonCanvas->Alpha = 1.0f - std::min(1.0f, elapsed / ShowMilestoneDuration);
    }
    // Cleared at the end so that the next StartMilestone doesn't try to stop a routine that is
    // already over.
    _milestoneRoutine = {};
}

// Counts down the distance to the next checkpoint until it is passed, then shows zero and lets the
// animator hide the display.
engine::Routine GameLayer::ApproachMilestone(const MilestoneAsset* milestone) {
    if (Animator) Animator->SetBool(ShowCheckpointParameter, true);
    const Localization* l = CurrentTexts();
    if (CheckpointLabelText) {
        CheckpointLabelText->SetText(l ? l->Checkpoint : kEmpty);
        if (CheckpointArrow)
            Rect(*CheckpointArrow).AnchoredPosition.x =
                CheckpointLabelText->PreferredWidth() * 0.5f;
    }
    const WorldManager* world = WorldManager::Instance;
    auto remaining = [&] {
        // Without a milestone or a world the result is -1, which ends the countdown at its first
        // look. For that reason world can be used further down without another test.
        return milestone && world ? milestone->StartDistance - world->Distance() : -1.0f;
    };
    for (float left = remaining();; left = remaining()) {
        // Built anew on each round, as other methods write to _text during the wait.
        _text.clear();
        if (left < 0.0f) {
            _text += '0';
            if (l) _text += l->Metre;
            if (CheckpointDistanceText) CheckpointDistanceText->SetText(_text);
            if (Animator) Animator->SetBool(ShowCheckpointParameter, false);
            break;
        }
        // Units become metres here: 40 units left at 0.5 metres per unit show as 20.
        AppendInt(_text, std::lround(left * world->MetersPerPoint));
        if (l) _text += l->Metre;
        if (CheckpointDistanceText) CheckpointDistanceText->SetText(_text);
        co_await Wait::Tenth;
    }
    _approachRoutine = {};
}

void GameLayer::StopApproachMilestone() {
    if (!_approachRoutine.IsNull()) {
        StopRoutine(_approachRoutine);
        _approachRoutine = {};
    }
    // A stopped routine never reaches the line that hides its display, so it is done here, even
    // when no routine was running.
    if (Animator) Animator->SetBool(ShowCheckpointParameter, false);
}

// Leaves IsShowingQuest and the banner as they are, so that the next QuestComplete can tell what
// was on show and go on from there.
void GameLayer::StopQuestComplete() {
    if (!_questRoutine.IsNull()) {
        StopRoutine(_questRoutine);
        _questRoutine = {};
    }
}

void GameLayer::OnQuestHidden() {
    if (Animator) Animator->SetBool(ShowQuestParameter, false);
}

void GameLayer::UpdateQuest(const game::Quest& quest) {
    const QuestManager* quests = QuestManager::Instance;
    _text.clear();
    if (quests) quests->QuestTextInto(_text, quest);
    if (Quest) Quest->SetText(_text);
    const float w = Quest ? Quest->PreferredWidth() * 0.5f : 0.0f;
    // Tick and stars are set either side of the text by its width: a text 200 wide with a spacing
    // of 20 puts them at 120 and -120.
    if (Tick) Rect(*Tick).AnchoredPosition.x = w + QuestSpacing;
    if (StarGroup) StarGroup->AnchoredPosition.x = -QuestSpacing - w;
    const bool mastery =
        quest.Type == QuestType::GlideMastery || quest.Type == QuestType::DiveMastery;
    const int completed = quests ? quests->Completed() : 0;
    for (std::size_t i = 0; i < Stars.size(); ++i) {
        if (!Stars[i]) continue;
        // Mastery shows only the last star. Otherwise the stars count completed quests: with 2 of
        // 3 done, the first two are full and the third has FadeStarAlpha.
        const float alpha = mastery ? (i + 1 == Stars.size() ? 1.0f : 0.0f)
                                    : (static_cast<int>(i) < completed ? 1.0f : FadeStarAlpha);
        Stars[i]->SetAlpha(alpha);
    }
}

// The quest is taken by value, as the routine needs it long after the event that brought it has
// ended. The banner comes down, stays for QuestDuration and goes back up, all on unscaled time.
engine::Routine GameLayer::QuestComplete(game::Quest quest) {
    const bool wasShowing = IsShowingQuest;
    // A banner not yet fully on show gets its new text at once. One that is already showing keeps
    // the old text until it has faded out further down.
    if (!wasShowing) UpdateQuest(quest);
    engine::RectTransform* banner = QuestCanvas ? &Rect(*QuestCanvas) : nullptr;
    auto place = [&](float y, float alpha) {
        if (!banner) return;
        banner->AnchoredPosition.y = y;
        QuestCanvas->Alpha = alpha;
    };
    const float startY = banner ? banner->AnchoredPosition.y : 0.0f;
    // The height stands for progress: a banner already at QuestShowY starts with the full duration
    // and skips the move, while one at 0 runs all of it.
    float elapsed = startY / QuestShowY * QuestCrossFadeDuration;
    while (elapsed < QuestCrossFadeDuration) {
        const float t = elapsed / QuestCrossFadeDuration;
        place(Lerp(startY, QuestShowY, t), t);
        co_await engine::Yield::NextFrame();
        elapsed += engine::Time::UnscaledDeltaTime();
    }
    place(QuestShowY, 1.0f);
    if (wasShowing) {
        for (elapsed = 0.0f; elapsed < QuestCrossFadeDuration;
             elapsed += engine::Time::UnscaledDeltaTime()) {
            if (QuestCanvas) QuestCanvas->Alpha = 1.0f - elapsed / QuestCrossFadeDuration;
            co_await engine::Yield::NextFrame();
        }
        // Changed while the banner is transparent, so the old text and stars are never seen
        // switching to the new ones.
        UpdateQuest(quest);
        for (elapsed = 0.0f; elapsed < QuestCrossFadeDuration;
             elapsed += engine::Time::UnscaledDeltaTime()) {
            if (QuestCanvas) QuestCanvas->Alpha = elapsed / QuestCrossFadeDuration;
            co_await engine::Yield::NextFrame();
        }
        if (QuestCanvas) QuestCanvas->Alpha = 1.0f;
    }
    // Stays set through the hold and the way back up. A quest that arrives in that time therefore
    // takes the cross-fade.
    IsShowingQuest = true;
    co_await RealTime::Wait(QuestDuration);
    for (elapsed = 0.0f; elapsed < QuestCrossFadeDuration;
         elapsed += engine::Time::UnscaledDeltaTime()) {
        const float t = elapsed / QuestCrossFadeDuration;
        place(Lerp(QuestShowY, 0.0f, t), 1.0f - t);
        co_await engine::Yield::NextFrame();
    }
    place(0.0f, 0.0f);
    _questRoutine = {};
    IsShowingQuest = false;
}

}  // namespace game
