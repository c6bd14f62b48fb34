// Putting the games-service link, the ghost raft and our leaderboard and achievement screens into
// the game scene, with their designer data.
#pragma once

#include <filesystem>
#include <string>

#include "game/ghost/GhostSettings.h"
#include "game/screens/SocialScreenTexts.h"
#include "game/social/SocialSettings.h"

namespace engine {
class Scene;
}

namespace game {

class Floatable;
class GameLayer;
class Ghost;
class LeaderboardOverlay;
class AchievementsOverlay;
class SocialManager;
struct GameData;

struct SocialData {
    SocialSettings Social;
    GhostSettings Ghost;
    SocialScreenTexts Screens;
};

// Reads data/SocialManager.json, data/Ghost.json and data/SocialScreens.json; throws
// engine::DataError with one line on bad data, or when the ghost's label is not the pooled reward
// label `rewardTextKey`.
SocialData LoadSocialData(const std::filesystem::path& folder, const std::string& rewardTextKey);

struct SocialObjects {
    SocialManager* Social = nullptr;
    game::Ghost* Ghost = nullptr;
    LeaderboardOverlay* Leaderboard = nullptr;
    AchievementsOverlay* Achievements = nullptr;
};

// "SocialManager" (on the running games service, when there is one; the layer reports through
// it), "Ghost" (the ghost component and its floating body with the "Ghost" records) > "Body" >
// ("GhostRaft", "GhostSailor"), "Name", "Score"; and the "Leaderboard" and "Achievements"
// canvases. The records in `data` must outlive the scene; the reward labels must be prewarmed.
SocialObjects AddSocial(engine::Scene& scene, const GameData& data, const Floatable& raft,
                        GameLayer& layer);

}  // namespace game
