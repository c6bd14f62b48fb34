/*
 * Tracks the current level's quests and writes their texts. LoadQuests copies the saved level's
 * quests and fills the progress slots, where slot i belongs to quest i. Events and the fixed step
 * then pass through the CheckQuest overloads or straight to SetQuestProgress, which caps the
 * value, keeps the best and announces completion. StoreProgress and ProgressLevel write the bests
 * back to the saved data. The text methods build a quest's line in the current language. Apply
 * must run before OnCreate, which already loads the quests.
 */
#include "game/progression/QuestManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/creatures/Collectable.h"
#include "game/creatures/Collidable.h"
#include "game/framework/CachedPrefs.h"
#include "game/framework/EventManager.h"
#include "game/framework/LocalDataHelper.h"
#include "game/localization/Localization.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextFormat.h"
#include "game/world/IRunCharacter.h"
#include "game/world/WorldManager.h"

namespace game {

using Enums::CollidableType;
using Enums::Languages;

namespace {

// The casts matter: tolower is undefined for a negative char, which bytes of accented UTF-8
// letters can be.
bool EqualIgnoringCase(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
}

// An empty prefix does not match, so an empty entry among the vowels cannot make each noun count
// as starting with one.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return !prefix.empty() && text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), EqualIgnoringCase);
}

// The size test comes first, as stepping back by a longer suffix would leave the text's start.
bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<long>(suffix.size()),
                      EqualIgnoringCase);
}

// Each slot has its own saved value; an index outside 0 to 2 is ignored.
void StoreBest(int index, float value) {
    switch (index) {
        case 0:
            LocalDataHelper::SetQuestProgress1(value);
            break;
        case 1:
            LocalDataHelper::SetQuestProgress2(value);
            break;
        case 2:
            LocalDataHelper::SetQuestProgress3(value);
            break;
        default:
            break;
    }
}

// How a format is filled: with a number, with a count and a noun, or used as it stands. None means
// there is no text.
enum class TextKind { Number, Noun, Plain, None };

// Points into the Localization it was made from, so it must not outlive that record. SingleRunWrap
// tells whether a single-run quest's line is put inside the "single run" format.
struct QuestText {
    TextKind Kind = TextKind::None;
    const std::string* Format = nullptr;
    const std::string* Noun = nullptr;
    bool SingleRunWrap = true;
};

// The record's format and noun for a quest, as the quest table lists them.
QuestText TextFor(const Quest& q, const Localization& l) {
    using T = QuestType;
    auto noun = [](const std::string& format, const std::string& n, bool wrap) {
        return QuestText{TextKind::Noun, &format, &n, wrap};
    };
    auto number = [](const std::string& format) {
        return QuestText{TextKind::Number, &format, nullptr, false};
    };
    // Glide, dive and dive-under quests have a separate format when chained. Types that share a
    // format differ in the noun: passing over a bomb and over a shark both use GlideOverQuest.
    switch (q.Type) {
        case T::SailDistance:
            return number(l.SailQuest);
        case T::GlideDistance:
            return number(q.Chained ? l.GlideQuest : l.GlideTotalQuest);
        case T::DiveDistance:
            return noun(q.Chained ? l.DiveQuest : l.DiveTotalQuest, l.Wave, false);
        case T::FishCollected:
            return noun(l.CollectQuest, l.Fish, true);
        case T::BirdsCollected:
            return noun(l.CollectQuest, l.Bird, true);
        case T::WavesJumped:
            return noun(l.JumpQuest, l.Wave, true);
        case T::AerialWaveCatch:
            return noun(l.AerialWaveQuest, l.Wave, true);
        case T::AerialWaveDrop:
            return noun(l.WaveDropQuest, l.Wave, true);
        case T::DiveWaveCatch:
            return noun(l.DiveCatchWaveQuest, l.Wave, true);
        case T::GlideOver:
            return noun(l.GlideOverQuest, l.Wave, true);
        case T::DiveUnder:
            return noun(q.Chained ? l.DiveWaveChainQuest : l.DiveWaveQuest, l.Wave, false);
        case T::OverBomb:
            return noun(l.GlideOverQuest, l.Bomb, true);
        case T::UnderBomb:
            return noun(l.DiveUnderQuest, l.Bomb, true);
        case T::OverShark:
            return noun(l.GlideOverQuest, l.Shark, true);
        case T::UnderShark:
            return noun(l.DiveUnderQuest, l.Shark, true);
        case T::UnderPentapus:
            return noun(l.DiveUnderQuest, l.Pentapus, true);
        case T::OverIceberg:
            return noun(l.GlideOverQuest, l.Iceberg, true);
        case T::UnderIceberg:
            return noun(l.DiveUnderQuest, l.Iceberg, true);
        case T::AvoidWhale:
            return noun(l.AvoidWhaleQuest, l.Whale, true);
        case T::AvoidStingray:
            return noun(l.DivePastQuest, l.Stingray, true);
        case T::AvoidEagle:
            return noun(l.GlideOverQuest, l.Eagle, true);
        case T::SpiritScoreTotal:
            return number(l.SpiritScoreTotalQuest);
        case T::SpiritScoreChain:
            return number(l.SpiritScoreChainQuest);
        case T::SpiritChainCount:
            return number(l.SpiritChainCountQuest);
        case T::GlideMastery:
            return {TextKind::Plain, &l.GlideMastery, nullptr, false};
        case T::DiveMastery:
            return {TextKind::Plain, &l.DiveMastery, nullptr, false};
    }
    return {};
}

}  // namespace

QuestManager::~QuestManager() {
    // Clears the pointer only if it is this manager, so destroying an old one does not unhook its
    // successor.
    if (Instance == this) Instance = nullptr;
}

// Copies the settings without touching the running quests; new level quests take effect at the
// next LoadQuests.
void QuestManager::Apply(const QuestSettings& settings) {
    LevelQuests = settings.LevelQuests;
    EmptyQuests = settings.EmptyQuests;
    Vowels = settings.Vowels;
    Log = settings.Log;
    ResetLevel = settings.ResetLevel;
}

// Counts slots at exactly 100 percent. SetQuestProgress caps progress at the quest's amount, so a
// finished slot does not run past it.
int QuestManager::Completed() const {
    int n = 0;
    for (const game::QuestProgress& p : QuestProgress) n += p.ProgressPercent() == 100.0f;
    return n;
}

// Also needs ProgressedOnRun, which leaves out quests finished in an earlier run.
int QuestManager::CompletedOnRun() const {
    int n = 0;
    for (const game::QuestProgress& p : QuestProgress)
        n += p.ProgressPercent() == 100.0f && p.ProgressedOnRun;
    return n;
}

bool QuestManager::DidCompleteAll() const {
    // Without this, an empty slot list would count as all complete and the level would move up.
    if (QuestProgress.empty()) return false;
    for (const game::QuestProgress& p : QuestProgress)
        if (p.ProgressPercent() < 100.0f) return false;
    return true;
}

// The first asset with the saved level wins. Levels without one, such as those past the last
// designed level, get EmptyQuests.
const QuestAsset& QuestManager::GetCurrentQuest() const {
    CachedPrefs::Flush();
    const int level = LocalDataHelper::Level();
    for (const QuestAsset& asset : LevelQuests)
        if (asset.Level == level) return asset;
    return EmptyQuests;
}

float QuestManager::LoadQuestProgress(int index) {
    switch (index) {
        case 0:
            return LocalDataHelper::QuestProgress1();
        case 1:
            return LocalDataHelper::QuestProgress2();
        case 2:
            return LocalDataHelper::QuestProgress3();
        default:
            return 0.0f;
    }
}

// Fills the slots for the saved level. The smaller of the two sizes limits the loop, so neither
// list is read past its end.
void QuestManager::LoadQuests() {
    CurrentLevelQuests = GetCurrentQuest();
    // A level without quests clears the slots, so nothing from the level before stays in them.
    if (CurrentLevelQuests.Quests.empty())
        for (game::QuestProgress& p : QuestProgress) p.Progress = p.Target = p.Best = 0.0f;
    const std::size_t n = std::min(CurrentLevelQuests.Quests.size(), QuestProgress.size());
    for (std::size_t i = 0; i < n; ++i) {
        const Quest& q = CurrentLevelQuests.Quests[i];
        game::QuestProgress& p = QuestProgress[i];
        p.Type = q.Type;
        p.Target = q.Amount;
        p.Best = LoadQuestProgress(static_cast<int>(i));
        // Single-run and chained quests start again from 0 while Best keeps the record; other
        // quests go on from the saved value. With 7 of 10 saved, a plain quest resumes at 7 and a
        // chained one at 0.
        p.Progress = q.SingleRun || q.Chained ? 0.0f : p.Best;
    }
}

// The bests are cleared before LoadQuests reads them; in the other order the new level would start
// with the old level's progress.
void QuestManager::ProgressLevel() {
    LocalDataHelper::SetLevel(LocalDataHelper::Level() + 1);
    for (int i = 0; i < 3; ++i) StoreBest(i, 0.0f);
    LoadQuests();
    CachedPrefs::Flush();
}

// Saves Best and not Progress, as Progress may have been set back to 0 by a new run or a broken
// chain.
void QuestManager::StoreProgress() {
    for (std::size_t i = 0; i < QuestProgress.size(); ++i)
        StoreBest(static_cast<int>(i), QuestProgress[i].Best);
    CachedPrefs::Flush();
}

// Runs at each spawn. Unfinished single-run quests go back to 0 and finished ones stay finished.
// The run flags are cleared in all slots, so CompletedOnRun counts from here.
void QuestManager::ResetSingleRunQuests() {
    const std::size_t n = std::min(CurrentLevelQuests.Quests.size(), QuestProgress.size());
    for (std::size_t i = 0; i < n; ++i)
        if (CurrentLevelQuests.Quests[i].SingleRun && QuestProgress[i].ProgressPercent() < 100.0f)
            QuestProgress[i].Progress = 0.0f;
    for (game::QuestProgress& p : QuestProgress) p.ProgressedOnRun = false;
}

// Raises a slot to `value`, at most to the quest's amount; a value that is no rise is ignored.
// With an amount of 10 and progress at 9, a value of 12 stores 10.
void QuestManager::SetQuestProgress(const Quest& quest, game::QuestProgress& slot, float value) {
    if (slot.Progress >= quest.Amount || slot.Progress >= value) return;
    const float v = std::min(quest.Amount, value);
    slot.Progress = v;
    // Only a new best marks the run and can announce completion. Climbing from 3 to 5 again with a
    // best of 7 changes Progress alone. Once Best equals the amount nothing can exceed it, so a
    // level's quest is announced once.
    if (slot.Best < v) {
        slot.ProgressedOnRun = true;
        slot.Best = v;
        if (slot.ProgressPercent() == 100.0f)
            EventManager::Global()->Fire(Events::Character::QuestComplete, quest);
    }
    if (Log) engine::Log::Debug("Quest %s %g/%g", Name(quest.Type), slot.Progress, quest.Amount);
}

void QuestManager::AdvanceQuestProgress(const Quest& quest, game::QuestProgress& slot,
                                        float amount) {
    SetQuestProgress(quest, slot, slot.Progress + amount);
}

void QuestManager::CheckQuest(const Quest& quest, game::QuestProgress& slot,
                              const Collectable& collectable) {
    // Each collectable that is not a fish counts as a bird.
    const bool fish = collectable.CollectableType == Enums::CollectableType::Fish;
    if ((quest.Type == QuestType::FishCollected && fish) ||
        (quest.Type == QuestType::BirdsCollected && !fish))
        AdvanceQuestProgress(quest, slot, 1.0f);
}

// Counts an avoided object by its type and the side on which the raft passed. A positive dy means
// above and a negative one below; exactly 0 counts for neither. Whales count on either side.
void QuestManager::CheckQuest(const Quest& quest, game::QuestProgress& slot,
                              const Collidable& collidable) {
    const CollidableType type = collidable.CollidableType;
    const float dy = collidable.MinDistanceDelta.y;
    bool counts = false;
    switch (quest.Type) {
        case QuestType::OverBomb:
            counts = type == CollidableType::Bomb && dy > 0.0f;
            break;
        case QuestType::UnderBomb:
            counts = type == CollidableType::Bomb && dy < 0.0f;
            break;
        case QuestType::OverShark:
            counts = type == CollidableType::Shark && dy > 0.0f;
            break;
        case QuestType::UnderShark:
            counts = type == CollidableType::Shark && dy < 0.0f;
            break;
        case QuestType::UnderPentapus:
            counts = type == CollidableType::Pentapus && dy < 0.0f;
            break;
        case QuestType::OverIceberg:
            counts = type == CollidableType::Iceberg && dy > 0.0f;
            break;
        case QuestType::UnderIceberg:
            counts = type == CollidableType::Iceberg && dy < 0.0f;
            break;
        case QuestType::AvoidEagle:
            counts = type == CollidableType::Eagle && dy > 0.0f;
            break;
        case QuestType::AvoidWhale:
            counts = type == CollidableType::Whale;
            break;
        case QuestType::AvoidStingray:
            // Passed close and deep: the raft went by well under the water.
            counts = type == CollidableType::Stingray && std::abs(collidable.MinDistance) < 15.0f &&
                     collidable.transform().LocalPosition().y + dy <= -10.0f;
            break;
        default:
            break;
    }
    if (counts) AdvanceQuestProgress(quest, slot, 1.0f);
}

// An action of the quest's own type advances it by the action's amount, but by at least 1, so an
// action with amount 0 still counts once and one of 35 adds 35. An action of another type breaks a
// chain: an unfinished chained quest falls back to 0, with Best kept.
void QuestManager::CheckQuest(const Quest& quest, game::QuestProgress& slot, const Quest& action) {
    if (quest.Type == action.Type)
        AdvanceQuestProgress(quest, slot, std::max(1.0f, action.Amount));
    else if (quest.Chained && slot.ProgressPercent() < 100.0f)
        slot.Progress = 0.0f;
}

void QuestManager::OnCreate() {
    BaseComponent::OnCreate();
    Instance = this;
    // Room for the longest quest line with its percentage, whatever level brings it.
    _text.reserve(256);
    _percent.reserve(32);
    // The reset is written before LoadQuests, which then reads level 1 with empty bests.
    if (ResetLevel) {
        LocalDataHelper::SetLevel(1);
        for (int i = 0; i < 3; ++i) StoreBest(i, 0.0f);
    }
    LoadQuests();
    // A level finished earlier is left behind here, so play starts with the next level's quests.
    if (DidCompleteAll()) ProgressLevel();
}

void QuestManager::SubscribeEvents() {
    EventManager::Global()->Subscribe(this, EventTypes);
}

// Spawned starts a new run and concerns all slots at once. Other events are offered to each quest
// in turn, so one catch can advance several quests.
void QuestManager::OnEvent(int eventName, const Payload& data) {
    if (eventName == Events::Game::Spawned) {
        ResetSingleRunQuests();
        return;
    }
    const std::size_t n = std::min(CurrentLevelQuests.Quests.size(), QuestProgress.size());
    for (std::size_t i = 0; i < n; ++i) {
        const Quest& quest = CurrentLevelQuests.Quests[i];
        game::QuestProgress& slot = QuestProgress[i];
        switch (eventName) {
            case Events::Collidable::Collected:
                // The payload may hold a null pointer, in which case the event is skipped.
                if (const Collectable* c = data.Get<const Collectable*>())
                    CheckQuest(quest, slot, *c);
                break;
            case Events::Collidable::Avoided:
                if (const Collidable* c = data.Get<const Collidable*>())
                    CheckQuest(quest, slot, *c);
                break;
            case Events::Character::QuestAction:
                CheckQuest(quest, slot, data.Get<Quest>());
                break;
            default:
                break;
        }
    }
}

// Feeds the distance to sail quests while the raft is alive, so drifting on after a defeat does
// not count.
void QuestManager::OnFixedStep() {
    const WorldManager* world = WorldManager::Instance;
    if (!world || !world->Character ||
        world->Character->RunCharacterState() != Enums::CharacterState::Alive)
        return;
    // The distance is a total, so it is set and not added; adding it would count the same metres
    // again at each step. A quest already at 400 does not move until the distance passes 400.
    const float distance = static_cast<float>(world->DistanceInMeters());
    const std::size_t n = std::min(CurrentLevelQuests.Quests.size(), QuestProgress.size());
    for (std::size_t i = 0; i < n; ++i)
        if (CurrentLevelQuests.Quests[i].Type == QuestType::SailDistance)
            SetQuestProgress(CurrentLevelQuests.Quests[i], QuestProgress[i], distance);
}

// May return null when no texts are available, which the callers check.
const Localization* QuestManager::CurrentTexts() const {
    return LocalizationManager::TextsFor(Texts);
}

// In English a count of 1 becomes an article chosen by the noun's first letters: with the default
// vowels, a noun starting with "i" gets SingularVowel and one starting with "b" gets Singular.
// Other counts and languages give the digits.
std::string QuestManager::Numerize(int amount, std::string_view text) const {
    const Localization* l = CurrentTexts();
    if (l && l->LocalizationId == Languages::English && amount == 1) {
        for (const std::string& vowel : Vowels)
            if (StartsWithIgnoringCase(text, vowel)) return SingularVowel;
        return Singular;
    }
    return std::to_string(amount);
}

// Adds a plural ending for counts above 1. English leaves the fish noun as it is, Spanish, French
// and Portuguese share one ending, and other languages get none.
std::string QuestManager::Pluralize(int amount, std::string_view text) const {
    const Localization* l = CurrentTexts();
    if (amount <= 1 || !l) return std::string(text);
    const char* suffix = nullptr;
    switch (l->LocalizationId) {
        case Languages::English:
            if (text != l->Fish) suffix = Plural;
            break;
        case Languages::Spanish:
        case Languages::French:
        case Languages::Portuguese:
            suffix = PluralLower;
            break;
        default:
            break;
    }
    std::string out(text);
    // A noun that already ends in the suffix, in either case, does not get it twice.
    if (suffix && !EndsWithIgnoringCase(text, suffix)) out += suffix;
    return out;
}

std::string QuestManager::GetQuestText(const Quest& quest) const {
    std::string text;
    QuestTextInto(text, quest);
    return text;
}

// Builds the line in the caller's string, so its storage can be reused. It is cleared first, so
// without texts the result is empty and not the previous line.
void QuestManager::QuestTextInto(std::string& out, const Quest& quest) const {
    out.clear();
    const Localization* l = CurrentTexts();
    if (!l) return;
    const QuestText t = TextFor(quest, *l);
    // Drops any fraction: an amount of 2.9 is shown as 2.
    const int n = static_cast<int>(quest.Amount);
    switch (t.Kind) {
        case TextKind::Number:
            FormatTextInto(out, *t.Format, {std::to_string(n)});
            break;
        case TextKind::Noun:
            FormatTextInto(out, *t.Format, {Numerize(n, *t.Noun), Pluralize(n, *t.Noun)});
            break;
        case TextKind::Plain:
            out = *t.Format;
            // Returns at once, so plain texts are not put inside the single-run format.
            return;
        case TextKind::None:
            break;
    }
    if (t.SingleRunWrap && quest.SingleRun) {
        // The line is copied first because it is both the input and the target of the next format;
        // writing into `out` while reading from it would spoil the text.
        _wrapped = out;
        FormatTextInto(out, l->SingleRunQuest, {_wrapped});
    }
}

// Shows a quest's line, with its percentage while unfinished, and moves the tick beside it. It
// writes into the shared buffers _text and _percent, so calls must not overlap.
void QuestManager::UpdateQuestText(engine::Text& text, engine::RectTransform* tick,
                                   const Quest& quest, const game::QuestProgress& progress) const {
    QuestTextInto(_text, quest);
    if (progress.ProgressPercent() < 100.0f) {
        // The percentage is cut and not rounded: 99.9 shows as 99, so an unfinished quest does not
        // read 100.
        FormatTextInto(_percent, PercentFormat,
                       {std::to_string(static_cast<int>(progress.ProgressPercent()))});
        _text += _percent;
    }
    text.SetText(_text);
    // Measured after SetText, so the width is that of the new line. Half the width plus one font
    // size places the tick: a width of 200 at size 24 gives 124.
    if (tick)
        tick->AnchoredPosition.x = text.PreferredWidth() * 0.5f + static_cast<float>(text.FontSize);
}

}  // namespace game
