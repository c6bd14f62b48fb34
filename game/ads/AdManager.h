// The gate the game-over screen passes before the next run: Retry goes through the interstitial,
// Continue through the rewarded video. No advertisement is ever shown: each gate runs its action
// at once, inside the call. The ad network is still initialised and told of pauses.
#pragma once

#include <string>
#include <utility>

#include "engine/services/AdNetwork.h"
#include "game/ads/AdSettings.h"
#include "game/framework/BaseComponent.h"

namespace game {

class AdManager : public BaseComponent, public AdSettings {
public:
    static inline AdManager* Instance = nullptr;

    ~AdManager() override;

    // The ad network's SDK.
    engine::AdNetwork Network;

    // The running platform's application key; none on a desktop.
    const std::string& AppKey() const;

    // Each asks the network whether it has one ready, then runs `callback` once, at once.
    template <typename Action>
    void ShowInterstitial(Action&& callback) {
        AskInterstitial();
        std::forward<Action>(callback)();
    }
    template <typename Action>
    void ShowRewarded(Action&& callback) {
        AskRewarded();
        std::forward<Action>(callback)();
    }

    // The gates as a screen reaches them: through the scene's manager, or at once without one.
    template <typename Action>
    static void ThroughInterstitial(Action&& callback) {
        if (Instance)
            Instance->ShowInterstitial(std::forward<Action>(callback));
        else
            std::forward<Action>(callback)();
    }
    template <typename Action>
    static void ThroughRewarded(Action&& callback) {
        if (Instance)
            Instance->ShowRewarded(std::forward<Action>(callback));
        else
            std::forward<Action>(callback)();
    }

    void OnCreate() override;
    // Initialises and validates the network, loads an interstitial and listens for closings.
    void OnFirstFrame() override;
    void OnAppPause(bool paused) override;

    // What the last gate heard from the network (the answer changes nothing).
    bool LastInterstitialReady() const { return _interstitialReady; }
    bool LastRewardedAvailable() const { return _rewardedAvailable; }

private:
    void AskInterstitial();
    void AskRewarded();

    bool _interstitialReady = false;
    bool _rewardedAvailable = false;
};

}  // namespace game
