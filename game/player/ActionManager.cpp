/*
 * Recognises what the raft does and scores it. Each fixed step compares the raft's height with the
 * wave under it, first paying for waves crossed whole, then either updating the running jump,
 * glide or dive or recording at most one new action. Pickup events join by the same route:
 * ProcessAction scores the action against the one before it and pushes ChainExpiry on. Records are
 * pointers into _records that move between Actions and CachedActions, and all return to the cache
 * when the chain completes or a run spawns. Entry texts share the single _text buffer.
 */
#include "game/player/ActionManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/creatures/Collectable.h"
#include "game/framework/EventManager.h"
#include "game/framework/Quest.h"
#include "game/localization/Localization.h"
#include "game/localization/LocalizationManager.h"
#include "game/ocean/OceanSurface.h"
#include "game/ocean/WaveManager.h"
#include "game/player/IActionChain.h"
#include "game/player/Raft.h"
#include "game/world/WorldManager.h"

namespace game {

using engine::Vector3;
using Enums::ActionType;

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
// Records made up front: more than a long chain holds, so a run hardly ever has to make one.
constexpr int kPrewarmedRecords = 160;

// Nearest whole number, a half to the even neighbour.
int Points(float value) {
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(value));
}

float Now() {
    return static_cast<float>(engine::Time::GameTime());
}

// Without a world manager the distance stays 0, so glides and dives make no progress but nothing
// fails.
float DistanceInMeters() {
    return WorldManager::Instance ? static_cast<float>(WorldManager::Instance->DistanceInMeters())
                                  : 0.0f;
}

}  // namespace

ActionManager::ActionManager() {
    Actions.reserve(ListCapacity);
    CachedActions.reserve(ListCapacity);
    _text.reserve(64);
}

ActionManager::~ActionManager() {
    // Another manager may have taken over Instance since; only the current holder clears it.
    if (Instance == this) Instance = nullptr;
}

void ActionManager::OnCreate() {
    BaseComponent::OnCreate();
    Instance = this;
    // The pointers stay good while the deque grows, because adding at its end never moves existing
    // elements. A vector here would leave both lists dangling on its first reallocation.
    for (int i = 0; i < kPrewarmedRecords; ++i) CachedActions.push_back(&_records.emplace_back());
}

void ActionManager::SubscribeEvents() {
    EventManager::Global()->Subscribe(this, EventTypes);
}

void ActionManager::OnEvent(int eventName, const Payload& data) {
    switch (eventName) {
        case Events::Collidable::Collected: {
            const Collectable* collectable = data.Get<const Collectable*>();
            if (!collectable) return;
            CharacterAction* action = NewAction();
            action->Type = collectable->CollectableType == Enums::CollectableType::Fish
                               ? ActionType::CollectFish
                               : ActionType::CollectBird;
            action->Time = Now();
            // Read before the push, otherwise the pickup would be compared with itself.
            const CharacterAction* last = Actions.empty() ? nullptr : Actions.back();
            Actions.push_back(action);
            ProcessAction(action, last);
            break;
        }
        case Events::Game::Defeat:
            CompleteChain();
            break;
        case Events::Game::Spawned:
            // Only the records are recycled here; the chain is not told to complete.
            CacheAllActions();
            break;
        default:
            break;
    }
}

// Reuses the record cached last, or makes one when the cache is empty, and resets it so that no
// old Chained, IsActive or Progress carries over. The caller must put the record into Actions or
// back into CachedActions, or it drops out of circulation.
CharacterAction* ActionManager::NewAction() {
    CharacterAction* action;
    if (!CachedActions.empty()) {
        action = CachedActions.back();
        CachedActions.pop_back();
    } else {
        action = &_records.emplace_back();
    }
    *action = CharacterAction{};
    return action;
}

// The record must not be in the cache already: a second entry would hand the same record out for
// two actions.
void ActionManager::CacheAction(CharacterAction* action) {
    auto it = std::find(Actions.begin(), Actions.end(), action);
    if (it != Actions.end()) Actions.erase(it);
    CachedActions.push_back(action);
}

// Running glides and dives are found through Actions, so clearing it forgets them too. A raft
// still gliding afterwards gets a fresh GlideStart, with its time and distance counted from there.
void ActionManager::CacheAllActions() {
    for (CharacterAction* a : Actions) CachedActions.push_back(a);
    Actions.clear();
}

CharacterAction* ActionManager::FindActiveActionOfType(ActionType type) const {
    for (CharacterAction* a : Actions)
        if (a->IsActive && a->Type == type) return a;
    return nullptr;
}

// Searches from the newest and ignores IsActive, because a dive is already marked inactive by the
// time its DiveEnd is scored.
CharacterAction* ActionManager::FindLastActionOfType(ActionType type) const {
    for (auto it = Actions.rbegin(); it != Actions.rend(); ++it)
        if ((*it)->Type == type) return *it;
    return nullptr;
}

// Scores first, then sets the chain's time limit: with a MaxChainInterval of 3, an action at 10 s
// keeps the chain open until 13 s. A sink completes the chain at once, which recycles the action
// itself, so callers must not use it after this returns.
void ActionManager::ProcessAction(CharacterAction* action, const CharacterAction* last) {
    OnAction(action, last);
    if (action->Type == ActionType::Sink)
        CompleteChain();
    else
        ChainExpiry = Now() + MaxChainInterval;
}

void ActionManager::CompleteChain() {
    // Zero means no time limit is running, so TestChainExpiry cannot complete the same chain again
    // before another action is processed.
    ChainExpiry = 0.0f;
    if (Chain) Chain->CompleteChain();
    CacheAllActions();
}

void ActionManager::TestChainExpiry() {
    if (ChainExpiry > 0.0f && Now() >= ChainExpiry) CompleteChain();
}

// The first branch that fits decides the step, so their order is a ranking: jumps before glides,
// glides before dives, and sailing or sinking only when none of those applies. Nothing runs unless
// the raft is alive, not even the chain's expiry.
void ActionManager::OnFixedStep() {
    if (!Character || Character->CharacterState != Enums::CharacterState::Alive) return;
    // Taken before it is known to be needed. Every path below must either push it to Actions or
    // give it back to the cache.
    CharacterAction* rec = NewAction();
    CharacterAction* last = Actions.empty() ? nullptr : Actions.back();
    CharacterAction* glide = FindActiveActionOfType(ActionType::GlideStart);
    CharacterAction* dive = FindActiveActionOfType(ActionType::DiveStart);

    const Vector3 p = Character->transform().LocalPosition();
    const float h = p.y;
    WaveData* wave = nullptr;
    float a = 0.0f, slope = 0.0f, pos = 0.0f, peakHeight = 0.0f;
    if (WaveManager* waves = WaveManager::Instance) {
        const std::vector<WaveData*>& covering = waves->GetWavesAtAbsolutePosition(p);
        // Where several waves overlap, the last one listed counts. With none, the wave values stay
        // 0 and diff is simply the raft's local y.
        if (!covering.empty()) wave = covering.back();
        if (wave) {
            a = waves->GetWaveOffsetAtAbsolutePosition(p, wave).y;
            // Samples the surface one unit to each side; half the difference is the rise per unit.
            // Heights of 1 and 3 give a slope of 1, which is stored below as 45 degrees.
            const float left = waves->GetWaveOffsetAtAbsolutePosition(p - Vector3{1, 0, 0}, wave).y;
            const float right =
                waves->GetWaveOffsetAtAbsolutePosition(p + Vector3{1, 0, 0}, wave).y;
            slope = std::atan((right - left) * 0.5f);
            const float flow = waves->Ocean ? waves->Ocean->FlowOffset().x : 0.0f;
            // With the peak at 100, no flow and a width of 40, a raft at x 90 is at (90 - 80) / 40
            // = 0.25. A wave without width would divide by zero, so it leaves the position at 0.
            const float width = wave->WaveDimension.x;
            if (width > 0.0f)
                pos = (p.x - (wave->WavePeakPosition.x + flow - 0.5f * width)) / width;
            peakHeight = wave->WaveDimension.y;
        }
    }
    const float diff = h - a;

    // Over a whole wave in one glide, or under one in one dive: once per wave.
    if (!GlideWaveClearing) {
        // Arms only in the first tenth of the wave, so getting above it halfway earns nothing.
        // Touching the surface disarms it, and passing 0.9 pays. Only height above the surface is
        // tested, not whether a glide is recorded.
        if (a > 0.0f && diff > 0.0f && pos < 0.1f) GlideWaveClearing = true;
    } else if (diff <= 0.0f) {
        GlideWaveClearing = false;
    } else if (pos > 0.9f) {
        GlideWaveClearing = false;
        if (Chain) Chain->AddChain(EntryText(&Localization::GlideOver, " 20"), 20);
        ReportQuest(QuestType::GlideOver, 0.0f);
    }
    if (!DiveWaveClearing) {
        // The same scheme under water, but judged by local y below 0 rather than by depth under
        // the wave's surface. No recorded dive is needed.
        if (h < 0.0f && a > 0.0f && pos < 0.1f) DiveWaveClearing = true;
    } else if (h >= 0.0f) {
        DiveWaveClearing = false;
    } else if (pos > 0.9f) {
        DiveWaveClearing = false;
        if (Chain) Chain->AddChain(EntryText(&Localization::DiveUnder, " 20"), 20);
        ReportQuest(QuestType::DiveUnder, 0.0f);
    }

    const bool lastIsJump = last && last->Type == ActionType::Jump;
    if (Character->Jump() && Character->Jumping && Character->Velocity > 0.0f && !lastIsJump) {
        rec->Type = ActionType::Jump;
    } else if (lastIsJump) {
        if (Character->Velocity > 0.0f) {
            last->Peak = std::max(last->Peak, diff);
            CachedActions.push_back(rec);
            // OnAction has no case for Jump, so this scores nothing and only keeps the chain open
            // while the raft rises.
            ProcessAction(last, last);
            return;
        }
        // Recorded in the first step without upward velocity, so Peak here is the height above the
        // wave at that moment.
        rec->Type = ActionType::JumpEnd;
        rec->Peak = diff;
    } else if (!glide && Character->IsFloating()) {
        rec->Type = ActionType::GlideStart;
        // Lets the following steps find this record as the running glide instead of starting
        // another.
        rec->IsActive = true;
    } else if (glide && Character->IsFloating()) {
        CachedActions.push_back(rec);
        const float progress = DistanceInMeters() - glide->Distance;
        // Only a changed distance counts as activity. A glide that covers no ground lets the chain
        // run out.
        if (progress != glide->Progress) {
            glide->Progress = progress;
            ProcessAction(glide, last);
        } else {
            TestChainExpiry();
        }
        return;
    } else if (glide) {
        rec->Type = ActionType::GlideEnd;
    } else if (!dive && h <= DiveDepth) {
        // The two depths keep a raft hovering near one of them from starting dive after dive: with
        // the defaults a dive begins at -2, still runs at -1.5 and ends above -1.
        rec->Type = ActionType::DiveStart;
        rec->IsActive = true;
        rec->Peak = h;
    } else if (dive && h <= DiveEndDepth) {
        CachedActions.push_back(rec);
        const float progress = DistanceInMeters() - dive->Distance;
        if (progress == dive->Progress) {
            TestChainExpiry();
        } else {
            dive->Progress = progress;
            // Local y falls with depth, so the minimum is the deepest point.
            dive->Peak = std::min(dive->Peak, h);
            ProcessAction(dive, last);
        }
        return;
    } else if (dive) {
        rec->Type = ActionType::DiveEnd;
        // The end record carries the deepest point because the scoring reads it from there.
        rec->Peak = dive->Peak;
        dive->IsActive = false;
    } else if (std::abs(diff) < 2.0f && !(last && last->Type == ActionType::SailWave)) {
        // Not repeated while the last action is already a SailWave, so plain sailing adds one
        // record and then lets the chain expire.
        rec->Type = ActionType::SailWave;
    } else if (a > SinkOffsetHeight && diff < SinkDepth &&
               !(last && last->Type == ActionType::Sink)) {
        // With the defaults, a wave lifting 2 over a raft at -1.5 gives a diff of -3.5 and sinks
        // it, although -1.5 is too shallow for a dive.
        rec->Type = ActionType::Sink;
    } else {
        CachedActions.push_back(rec);
        TestChainExpiry();
        return;
    }

    // Only new records get these values. A running glide or dive keeps the time and distance of
    // its start, from which its duration and progress are measured.
    rec->Time = Now();
    rec->CharacterAngle = Character->BodyAngle;
    rec->CharacterHeight = h;
    rec->CharacterVelocity = {
        WorldManager::Instance ? WorldManager::Instance->CharacterVelocity() : 0.0f,
        Character->Velocity};
    rec->WaveAngle = slope * kDegreesPerRadian;
    rec->WaveHeight = a;
    rec->Chained = false;
    rec->WavePeakHeight = peakHeight;
    rec->PositionOnWave = pos;
    rec->Distance = DistanceInMeters();
    Actions.push_back(rec);
    if (Log) engine::Log::Debug("%.3f %s", rec->Time, Enums::Name(rec->Type));
    ProcessAction(rec, last);
}

// Scores an action by its type and, for landings, by the action directly before it. Running glides
// and dives come through here again whenever their progress changes.
void ActionManager::OnAction(CharacterAction* action, const CharacterAction* last) {
    const float now = Now();
    switch (action->Type) {
        case ActionType::GlideStart:
            // Time is the start of the glide, so its entry stays off the chain until the glide has
            // lasted long enough.
            if (now - action->Time >= MinGlideDuration)
                UpdateGrowingEntry(*action, &Localization::Glide,
                                   Points(GlideDistanceFactor * action->Progress));
            break;
        case ActionType::DiveStart:
            if (now - action->Time >= MinDiveDuration)
                UpdateGrowingEntry(*action, &Localization::Dive,
                                   Points(DiveDistanceFactor * action->Progress));
            break;
        case ActionType::GlideEnd: {
            CharacterAction* g = FindLastActionOfType(ActionType::GlideStart);
            if (!g || now - g->Time < MinGlideDuration) break;
            // Time in the air is added only at the end: with factors of 1, 30 metres in 2 seconds
            // show 30 while gliding and finish at 32.
            const int points = Points((action->Distance - g->Distance) * GlideDistanceFactor +
                                      (action->Time - g->Time) * GlideDurationFactor);
            // Passes the start record, not the end one, because that holds the index of the entry
            // already on the chain.
            UpdateGrowingEntry(*g, &Localization::Glide, points);
            g->IsActive = false;
            ReportQuest(QuestType::GlideDistance, g->Progress);
            break;
        }
        case ActionType::DiveEnd: {
            CharacterAction* d = FindLastActionOfType(ActionType::DiveStart);
            if (!d || now - d->Time < MinDiveDuration) break;
            // Depth beyond the dive depth counts for the dive: Peak lies below DiveDepth.
            const int points = Points((action->Distance - d->Distance) * DiveDistanceFactor +
                                      DiveDepthFactor * (DiveDepth - action->Peak));
            UpdateGrowingEntry(*d, &Localization::Dive, points);
            ReportQuest(QuestType::DiveDistance, std::trunc(d->Progress));
            break;
        }
        case ActionType::JumpEnd:
            // Both the height over the take-off wave and the height over the wave now below must
            // exceed 2. From a wave at 1, a raft at 4 over a surface at 0.5 has 3 and 3.5 and
            // scores.
            if (last && last->Type == ActionType::Jump &&
                action->CharacterHeight - last->WaveHeight > 2.0f && action->Peak > 2.0f) {
                AddChain(&Localization::Jump, JumpPoints(*action, *last));
                ReportQuest(QuestType::WavesJumped, 0.0f);
            }
            break;
        case ActionType::SailWave: {
            if (!last) break;
            // Links pay only if the jump, glide or dive is the very last action; a pickup recorded
            // in between breaks them.
            const float interval = action->Time - last->Time;
            const float angle = std::abs(action->CharacterAngle - action->WaveAngle);
            if (last->Type == ActionType::JumpEnd) {
                if (interval < GlideLinkWaveInterval && angle < GlideLinkWaveAngle &&
                    action->PositionOnWave > 0.65f && action->WavePeakHeight >= MinHeightWaveLink) {
                    if (Chain) Chain->AddChain(EntryText(&Localization::DropOnWave, " 50"), 50);
                    ReportQuest(QuestType::AerialWaveDrop, 0.0f);
                }
            } else if (last->Type == ActionType::GlideEnd) {
                if (interval < GlideLinkWaveInterval && angle < GlideLinkWaveAngle &&
                    action->WavePeakHeight >= MinHeightWaveLink) {
                    // Up to 0.35 is the front and below 0.6 the top. Positions from there on are
                    // left to the drop test below, so one landing never earns both.
                    if (action->PositionOnWave <= 0.35f) {
                        if (Chain)
                            Chain->AddChain(EntryText(&Localization::GlideToWaveFront, " 20"), 20);
                        ReportQuest(QuestType::AerialWaveCatch, 0.0f);
                    } else if (action->PositionOnWave < 0.6f) {
                        if (Chain)
                            Chain->AddChain(EntryText(&Localization::GlideToWaveTop, " 20"), 20);
                        ReportQuest(QuestType::AerialWaveCatch, 0.0f);
                    }
                }
                // Has its own time and angle limits and, unlike the catches above, asks for no
                // minimum wave height.
                if (interval < DropLinkWaveInterval && angle < DropLinkWaveAngle &&
                    action->PositionOnWave >= 0.6f && action->PositionOnWave < 0.85f) {
                    if (Chain) Chain->AddChain(EntryText(&Localization::DropOnWave, " 50"), 50);
                    ReportQuest(QuestType::AerialWaveDrop, 0.0f);
                }
            } else if (last->Type == ActionType::DiveEnd) {
                if (angle < DiveLinkWaveAngle && interval < DiveLinkWaveInterval &&
                    action->PositionOnWave < 0.4f) {
                    if (Chain) Chain->AddChain(EntryText(&Localization::DiveToWave, " 50"), 50);
                    ReportQuest(QuestType::DiveWaveCatch, 0.0f);
                }
            }
            break;
        }
        case ActionType::CollectBird:
            if (Chain) {
                const int points = Chain->PointsPerBird();
                // The entry never grows, so its index is not kept.
                Chain->AddActiveChain(EntryText(&Localization::Bird, points), points);
            }
            break;
        case ActionType::CollectFish:
            if (Chain) AddChain(&Localization::Fish, Chain->PointsPerFish());
            break;
        default:
            break;
    }
}

int ActionManager::JumpPoints(const CharacterAction& landing, const CharacterAction& jump) const {
    // Length of the jump, how high it landed above the take-off wave, and how high it flew above
    // the sea.
    const float metres = landing.Distance - jump.Distance;
    const float landingHeight = landing.CharacterHeight - jump.WaveHeight;
    // With factors of 1, 12 metres, a landing height of 3 and a clearance of 3.5 make 18.5, which
    // rounds to 18.
    return Points(JumpDistanceFactor * metres + JumpHeightFactor * landingHeight +
                  JumpClearanceFactor * landing.Peak);
}

// The first call adds the entry and stores its index in the action; later calls rewrite that entry
// with the new total, not an increment. Without a chain Chained stays false.
void ActionManager::UpdateGrowingEntry(CharacterAction& action, TextField name, int points) {
    if (!Chain) return;
    const std::string& text = EntryText(name, points);
    if (!action.Chained) {
        action.ActiveChainIndex = Chain->AddActiveChain(text, points);
        action.Chained = true;
    } else {
        Chain->UpdateActiveChain(text, points, action.ActiveChainIndex);
    }
}

void ActionManager::AddChain(TextField name, int points) {
    if (Chain) Chain->AddChain(EntryText(name, points), points);
}

// Distance quests get metres as the amount; single feats pass 0.
void ActionManager::ReportQuest(QuestType type, float amount) {
    EventManager::Global()->Fire(Events::Character::QuestAction, Quest{type, amount, false, false});
}

const Localization* ActionManager::CurrentTexts() const {
    return LocalizationManager::TextsFor(Texts);
}

// The result refers to _text and is overwritten by the next call of either overload, so it must be
// used before another entry is composed.
const std::string& ActionManager::EntryText(TextField name, int points) {
    // The longest 32-bit int, -2147483648, takes 11 characters, so the conversion cannot run out
    // of room.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, points).ptr;
    _text.clear();
    if (const Localization* l = CurrentTexts()) _text += l->*name;
    _text += ' ';
    _text.append(digits, end);
    return _text;
}

// The suffix must bring its own leading space, as in " 20", and its number must match the points
// passed along with it.
const std::string& ActionManager::EntryText(TextField name, const char* suffix) {
    _text.clear();
    if (const Localization* l = CurrentTexts()) _text += l->*name;
    _text += suffix;
    return _text;
}

}  // namespace game
