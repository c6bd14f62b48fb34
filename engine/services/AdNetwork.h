// The ad network's SDK as this build links it: it is initialised, validated, told of pauses and
// asked for interstitials, and answers readiness from that state; it never shows anything.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class AdNetwork {
public:
    using ClosedCallback = std::function<void()>;

    // An application key is 8 hexadecimal digits.
    static bool IsValidAppKey(std::string_view key);

    // Later calls change nothing: the SDK is initialised once per session.
    void Init(std::string_view appKey);
    bool Initialised() const { return _initialised; }
    const std::string& AppKey() const { return _appKey; }

    // The integration's self-check: one line naming the first problem, empty when all is well.
    std::string ValidateIntegration() const;

    // Asks for the next interstitial (only once initialised); it is ready at once.
    void LoadInterstitial();
    int InterstitialRequests() const { return _interstitialRequests; }
    // A paused SDK has nothing ready; nothing loaded, no interstitial.
    bool IsInterstitialReady() const;
    bool IsRewardedVideoAvailable() const;

    // The notification that a shown interstitial has closed (none is ever shown here).
    void SetInterstitialClosed(ClosedCallback callback) {
        _interstitialClosed = std::move(callback);
    }

    void OnPause(bool paused) { _paused = paused; }
    bool Paused() const { return _paused; }

private:
    bool _initialised = false;
    std::string _appKey;
    int _interstitialRequests = 0;
    bool _paused = false;
    ClosedCallback _interstitialClosed;
};

}  // namespace engine
