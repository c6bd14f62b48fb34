// The in-game layer's designer values, read from data/GameLayer.json.
#pragma once

#include <filesystem>

#include "engine/core/Vector2.h"

namespace game {

struct GameLayerSettings {
    // Chain entries: the first one's place, the step to the next, where an entry slides in from,
    // how many show before the list scrolls, and the slide times.
    engine::Vector2 ChainPosition{60.0f, -170.0f};
    engine::Vector2 ChainOffset{0.0f, -58.0f};
    engine::Vector2 AnimateInChainOffset{-80.0f, 0.0f};
    int MaxVisibleChains = 5;
    float ChainShowDuration = 0.2f;
    float ChainHideDuration = 0.35f;
    int PointsPerBird = 25;
    int PointsPerFish = 15;
    float BonusPerChain = 0.1f;
    float ShowMilestoneDuration = 0.6f;
    float ShowMilestoneNameDuration = 1.2f;
    float FadeStarAlpha = 0.3f;
    float QuestShowY = -150.0f;
    float QuestSpacing = 24.0f;
    float QuestCrossFadeDuration = 0.35f;
    float QuestDuration = 2.5f;
    float UpdateDistanceTextInterval = 0.15f;
    bool Debug = false;
    // Seconds the layer takes to fade in or out, and the checkpoint line with it.
    float FadeDuration = 0.3f;
};

// Throws engine::DataError naming the file and the field on a missing file or a missing, unknown,
// mistyped or out-of-range field.
GameLayerSettings LoadGameLayerSettings(const std::filesystem::path& folder);

}  // namespace game
