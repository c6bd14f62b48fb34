// The online services of the game scene: the analytics events and the ad gate, with their data.
#pragma once

#include <filesystem>

#include "game/ads/AdSettings.h"
#include "game/analytics/AnalyticsSettings.h"

namespace engine {
class Scene;
}

namespace game {

struct ServicesData {
    AnalyticsSettings Analytics;
    AdSettings Ads;
};

// Throws engine::DataError naming the file and the field on bad data.
ServicesData LoadServicesData(const std::filesystem::path& folder);

// The analytics manager (sending to the running game's sink) and the ad manager.
void AddServices(engine::Scene& scene, const ServicesData& data);

}  // namespace game
