// Sends the game's analytics events: each run's start as a restart or a continue, each game over
// with the run's results, and the review prompt's answers; every event carries the stored bests
// and quest state.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/AnalyticsSink.h"
#include "game/analytics/AnalyticsSettings.h"
#include "game/framework/BaseComponent.h"
#include "game/framework/Events.h"

namespace game {

namespace Constants::AnalyticsEvents {
inline constexpr const char* Restart = "Restart";
inline constexpr const char* Continue = "Continue";
inline constexpr const char* GameOver = "GameOver";
inline constexpr const char* PromptReview = "PromptReview";
inline constexpr const char* AcceptReview = "AcceptReview";
inline constexpr const char* RejectReview = "RejectReview";
}  // namespace Constants::AnalyticsEvents

class MilestoneAsset;

class AnalyticsManager : public BaseComponent, public AnalyticsSettings {
public:
    static inline AnalyticsManager* Instance = nullptr;
    static constexpr std::array<int, 3> EventTypes = {Events::Game::Retry, Events::Game::Start,
                                                      Events::Game::GameOver};
    // Room for the largest event's values.
    static constexpr std::size_t DataCapacity = 16;

    // The player's switch on the options screen, kept in the store; on until turned off. While
    // off nothing is sent.
    static bool IsOn();
    static void SetOn(bool on);
    // Flips the switch, stores it and returns the new state.
    static bool Toggle();

    AnalyticsManager();
    ~AnalyticsManager() override;

    // Where events go; without one, the running game's sink (none: nothing is recorded).
    engine::AnalyticsSink* Sink = nullptr;
    // The values of the event being prepared (texts point at records that outlive the send).
    std::vector<engine::AnalyticsValue> Data;

    // Clears Data and adds the common values.
    void PrepareData();
    // Sends `eventName` with Data.
    void FireEvent(std::string_view eventName);
    void PrepareAndFire(std::string_view eventName);

    void OnCreate() override;
    // Listens only with EnableAnalytics.
    void SubscribeEvents() override;
    void OnEvent(int eventName, const Payload& data) override;

private:
    void OnRunStart(const MilestoneAsset* milestone);
    void Add(std::string_view key, long long value);
    void Add(std::string_view key, std::string_view text);

    std::string _debugText;
};

}  // namespace game
