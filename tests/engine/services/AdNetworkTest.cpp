/*
 * Checks the ad network's key format, its integration messages and when ads count as ready. Each
 * case builds its own AdNetwork and walks it through Init, loading and pausing, since the answers
 * depend on the order of those calls.
 */
#include <gtest/gtest.h>

#include "engine/services/AdNetwork.h"

namespace {

using engine::AdNetwork;

TEST(AdNetwork, ApplicationKeysAreEightHexadecimalDigits) {
    for (const char* good : {"5e1f0a3c", "ABCDEF09"}) EXPECT_TRUE(AdNetwork::IsValidAppKey(good));
    // Covers too short, too long, a letter past f, and a space that still makes eight characters.
    for (const char* bad : {"", "5e1f0a3", "5e1f0a3c0", "5e1f0a3g", "5e1f 0a3"})
        EXPECT_FALSE(AdNetwork::IsValidAppKey(bad)) << bad;
}

TEST(AdNetwork, ValidationNamesTheFirstProblem) {
    AdNetwork uninitialised;
    EXPECT_EQ(uninitialised.ValidateIntegration(), "the ad network is not initialised");
    AdNetwork desktop;
    desktop.Init("");
    EXPECT_EQ(desktop.ValidateIntegration(), "no application key for this platform");
    AdNetwork malformed;
    malformed.Init("xyz");
    EXPECT_EQ(malformed.ValidateIntegration(), "the application key is not 8 hexadecimal digits");
    AdNetwork phone;
    phone.Init("5e1f0a3c");
    // A second Init changes nothing: the first key stays.
    phone.Init("7b2d94e6");
    EXPECT_EQ(phone.AppKey(), "5e1f0a3c");
    EXPECT_EQ(phone.ValidateIntegration(), "");
}

// Readiness follows what the network was told: loads once initialised, and nothing while paused.
TEST(AdNetwork, ReadinessFollowsInitialisationLoadsAndPauses) {
    AdNetwork ads;
    // A load before Init is dropped, not queued, so the request count stays at zero.
    ads.LoadInterstitial();
    EXPECT_EQ(ads.InterstitialRequests(), 0);
    EXPECT_FALSE(ads.IsInterstitialReady());
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    ads.Init("");
    EXPECT_FALSE(ads.IsInterstitialReady());
    EXPECT_TRUE(ads.IsRewardedVideoAvailable());
    ads.LoadInterstitial();
    EXPECT_EQ(ads.InterstitialRequests(), 1);
    EXPECT_TRUE(ads.IsInterstitialReady());
    ads.OnPause(true);
    EXPECT_FALSE(ads.IsInterstitialReady());
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    // Pausing only hides the loaded interstitial; it is ready again without another load.
    ads.OnPause(false);
    EXPECT_TRUE(ads.IsInterstitialReady());
}

}  // namespace
