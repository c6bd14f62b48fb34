/*
 * Runs the ad network behind the gates: it starts the network on the first frame, keeps an
 * interstitial loaded, and records the network's answer at each gate.
 */
#include "game/ads/AdManager.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

#include "engine/log/Log.h"

namespace game {

AdManager::~AdManager() {
    // A newer manager may already hold Instance, so only the current holder clears it.
    if (Instance == this) Instance = nullptr;
}

const std::string& AdManager::AppKey() const {
#if defined(__ANDROID__)
    return AndroidAppKey;
#elif defined(__APPLE__) && TARGET_OS_IPHONE
    return iOSAppKey;
#else
    // Static because the returned reference must outlive the call.
    static const std::string none;
    return none;
#endif
}

void AdManager::OnCreate() {
    BaseComponent::OnCreate();
    Instance = this;
}

void AdManager::OnFirstFrame() {
    Network.Init(AppKey());
    // The self-check's verdict is for the developer; the game goes on either way.
    if (std::string problem = Network.ValidateIntegration(); !problem.empty())
        engine::Log::Debug("ads: %s", problem.c_str());
    Network.LoadInterstitial();
    Network.SetInterstitialClosed([this] { Network.LoadInterstitial(); });
}

void AdManager::OnAppPause(bool paused) {
    Network.OnPause(paused);
}

void AdManager::AskInterstitial() {
    _interstitialReady = Network.IsInterstitialReady();
}

void AdManager::AskRewarded() {
    _rewardedAvailable = Network.IsRewardedVideoAvailable();
}

}  // namespace game
