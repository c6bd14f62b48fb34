/*
 * Loads the settings of two services and copies them into manager components placed in the scene.
 */
#include "game/scenes/ServicesSetup.h"

#include "engine/core/Scene.h"
#include "game/ads/AdManager.h"
#include "game/analytics/AnalyticsManager.h"

namespace game {

ServicesData LoadServicesData(const std::filesystem::path& folder) {
    ServicesData d;
    d.Analytics = LoadAnalyticsSettings(folder);
    d.Ads = LoadAdSettings(folder);
    return d;
}

void AddServices(engine::Scene& scene, const ServicesData& data) {
    // The cast assigns just the settings base of the manager, leaving its own fields untouched;
    // AdManager below is filled the same way.
    scene.CreateObject("AnalyticsManager")
        .AddComponentWith<AnalyticsManager>(
            [&](AnalyticsManager& a) { static_cast<AnalyticsSettings&>(a) = data.Analytics; });
    scene.CreateObject("AdManager").AddComponentWith<AdManager>([&](AdManager& a) {
        static_cast<AdSettings&>(a) = data.Ads;
    });
}

}  // namespace game
