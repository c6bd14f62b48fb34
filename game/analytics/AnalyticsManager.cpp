/*
 * Builds one event at a time in the shared Data list: PrepareData clears it and adds the stored
 * values, the caller adds its own, and FireEvent sends the whole. The order matters, since values
 * added before PrepareData are lost. Game events arrive through OnEvent, while other code can call
 * PrepareAndFire directly. EnableAnalytics governs only the listening; the player's switch is
 * checked in FireEvent and so covers both ways in.
 */
#include "game/analytics/AnalyticsManager.h"

#include <charconv>

#include "engine/log/Log.h"
#include "game/framework/CachedPrefs.h"
#include "game/framework/EventManager.h"
#include "game/framework/LocalDataHelper.h"
#include "game/hud/GameLayer.h"
#include "game/world/MilestoneAsset.h"
#include "game/world/WorldManager.h"

namespace game {

namespace Names = Constants::AnalyticsEvents;

namespace {

// A stored quest value as sent: hundredths, truncated.
long long QuestPercent(float value) {
    // Truncation can fall one short: 0.5 sends 50, but 0.29 is stored as a float slightly below
    // 0.29 and sends 28.
    return static_cast<long long>(static_cast<double>(value) * 100.0);
}

}  // namespace

bool AnalyticsManager::IsOn() {
    return LocalDataHelper::Analytics();
}

void AnalyticsManager::SetOn(bool on) {
    LocalDataHelper::SetAnalytics(on);
    CachedPrefs::Flush();
}

bool AnalyticsManager::Toggle() {
    SetOn(!IsOn());
    return IsOn();
}

AnalyticsManager::AnalyticsManager() {
    // The largest event here, game over, holds six common values and three of its own, so nine fit
    // without regrowth.
    Data.reserve(DataCapacity);
    _debugText.reserve(1024);
}

AnalyticsManager::~AnalyticsManager() {
    if (Instance == this) Instance = nullptr;
}

void AnalyticsManager::OnCreate() {
    BaseComponent::OnCreate();
    Instance = this;
}

void AnalyticsManager::SubscribeEvents() {
    if (EnableAnalytics) EventManager::Global()->Subscribe(this, EventTypes);
}

void AnalyticsManager::OnEvent(int eventName, const Payload& data) {
    switch (eventName) {
        case Events::Game::Start:
        case Events::Game::Retry:
            OnRunStart(data.Get<const MilestoneAsset*>());
            break;
        case Events::Game::GameOver: {
            const WorldManager* world = WorldManager::Instance;
            const GameLayer* hud = GameLayer::Instance;
            PrepareData();
            Add("DefeatReason", Enums::Name(data.Get<Enums::DefeatReason>()));
            // Without a world or HUD a zero is sent, so the event keeps the same keys.
            Add("Distance", world ? world->DistanceInMeters() : 0);
            Add("Score", hud ? static_cast<long long>(hud->SpiritPoints) : 0);
            FireEvent(Names::GameOver);
            break;
        }
        default:
            break;
    }
}

void AnalyticsManager::OnRunStart(const MilestoneAsset* milestone) {
    PrepareData();
    // The payload, not the event's name, tells a restart from a continue: Start and Retry both
    // come here.
    if (!milestone) {
        FireEvent(Names::Restart);
        return;
    }
    const float metersPerPoint =
        WorldManager::Instance ? WorldManager::Instance->MetersPerPoint : 1.0f;
    Add("Checkpoint", milestone->Name);
    // Scaled to metres, then truncated: 25 points at 0.5 metres each send 12.
    Add("StartDistance", static_cast<long long>(milestone->StartDistance * metersPerPoint));
    FireEvent(Names::Continue);
}

void AnalyticsManager::PrepareData() {
    Data.clear();
    Add("FurthestDistance", LocalDataHelper::FurthestDistance());
    Add("TopScore", LocalDataHelper::TopScore());
    Add("Level", LocalDataHelper::Level());
    Add("QuestProgress1", QuestPercent(LocalDataHelper::QuestProgress1()));
    Add("QuestProgress2", QuestPercent(LocalDataHelper::QuestProgress2()));
    Add("QuestProgress3", QuestPercent(LocalDataHelper::QuestProgress3()));
}

void AnalyticsManager::FireEvent(std::string_view eventName) {
    // With the switch off, the event is neither logged nor sent, though Data stays filled.
    if (!IsOn()) return;
    if (DebugEvents) {
        _debugText.assign(eventName);
        for (const engine::AnalyticsValue& v : Data) {
            _debugText += '\n';
            _debugText += v.Key;
            _debugText += ": ";
            if (v.IsText) {
                _debugText += v.Text;
            } else {
                // The longest long long takes 20 characters with its sign, so the conversion fits
                // and ec needs no check.
                char digits[24];
                auto [end, ec] = std::to_chars(digits, digits + sizeof digits, v.Number);
                _debugText.append(digits, end);
            }
        }
        engine::Log::Info("%s", _debugText.c_str());
    }
    engine::AnalyticsSink* sink = Sink ? Sink : engine::AnalyticsSink::Current();
    if (sink) sink->SendCustomEvent(eventName, Data);
}

void AnalyticsManager::PrepareAndFire(std::string_view eventName) {
    PrepareData();
    FireEvent(eventName);
}

void AnalyticsManager::Add(std::string_view key, long long value) {
    Data.push_back(engine::AnalyticsValue::Int(key, value));
}

void AnalyticsManager::Add(std::string_view key, std::string_view text) {
    Data.push_back(engine::AnalyticsValue::String(key, text));
}

}  // namespace game
