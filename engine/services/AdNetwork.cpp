/*
 * Answers from a few stored values: Init takes the key as given, ValidateIntegration judges it
 * later, and requests are merely counted.
 */
#include "engine/services/AdNetwork.h"

namespace engine {

bool AdNetwork::IsValidAppKey(std::string_view key) {
    if (key.size() != 8) return false;
    for (char c : key)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    return true;
}

void AdNetwork::Init(std::string_view appKey) {
    if (_initialised) return;
    _initialised = true;
    _appKey = appKey;
}

std::string AdNetwork::ValidateIntegration() const {
    // Tested first, because the key is still empty before Init and would be blamed instead.
    if (!_initialised) return "the ad network is not initialised";
    if (_appKey.empty()) return "no application key for this platform";
    if (!IsValidAppKey(_appKey)) return "the application key is not 8 hexadecimal digits";
    return {};
}

void AdNetwork::LoadInterstitial() {
    if (_initialised) ++_interstitialRequests;
}

bool AdNetwork::IsInterstitialReady() const {
    // The count is not lowered again, so after one request only a pause makes this false.
    return _interstitialRequests > 0 && !_paused;
}

bool AdNetwork::IsRewardedVideoAvailable() const {
    return _initialised && !_paused;
}

}  // namespace engine
