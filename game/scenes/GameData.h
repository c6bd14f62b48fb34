// The designer records the game scene is built from, read once at start-up.
#pragma once

#include <string>

#include "game/audio/SoundData.h"
#include "game/camera/CameraData.h"
#include "game/creatures/CreatureData.h"
#include "game/hazards/PooledHazardData.h"
#include "game/hazards/StalkerData.h"
#include "game/hazards/WhaleData.h"
#include "game/hud/GameLayerSettings.h"
#include "game/localization/LocalizationPack.h"
#include "game/milestones/MilestoneData.h"
#include "game/ocean/OceanData.h"
#include "game/player/ActionSettings.h"
#include "game/player/FlagData.h"
#include "game/player/FloatableConfigs.h"
#include "game/player/RaftConfigs.h"
#include "game/player/WaterEffect.h"
#include "game/progression/QuestData.h"
#include "game/progression/UpgradesData.h"
#include "game/scenery/SceneryData.h"
#include "game/scenes/RaftSettings.h"
#include "game/scenes/SceneLook.h"
#include "game/scenes/ServicesSetup.h"
#include "game/scenes/SocialSetup.h"
#include "game/screens/GameOverSettings.h"
#include "game/screens/RunScreensSettings.h"
#include "game/screens/ScreensSettings.h"
#include "game/themes/ThemeData.h"
#include "game/tutorial/TutorialSettings.h"
#include "game/ui/RewardTextSettings.h"
#include "game/weather/WeatherData.h"
#include "game/world/LevelConfig.h"
#include "game/world/OceanFadeData.h"
#include "game/world/WorldConfig.h"
#include "game/world/WorldSpawnSettings.h"

namespace game {

struct TimeSettings {
    float FixedDeltaTime = 1.0f / 60.0f;
    float MaximumDeltaTime = 1.0f / 3.0f;
};

struct WorldSettings {
    float MetersPerPoint = 1.0f;
    float MinTrackRange = -40.0f;
};

struct DevOverlaySettings {
    bool StartVisible = false;
};

struct GameData {
    std::string Folder;
    TimeSettings Time;
    WorldConfig World;
    WorldSettings WorldManager;
    game::LevelConfig Level;
    OceanData Ocean;
    DevOverlaySettings DevOverlay;
    SceneLook Look;
    // The raft's floating-body, control and character records, and its sound records: a copy of
    // the game's, whose clips and groups the scene binds to its mixer.
    FloatableData Floatable;
    RaftData Raft;
    RaftSettings RaftObject;
    SoundData Sound;
    WaterEffectData WaterEffects;
    FlagData Flag;
    CameraData Camera;
    MilestoneData Milestones;
    OceanFadeData OceanFade;
    UpgradesSettings Upgrades;
    ActionSettings Actions;
    QuestSettings Quests;
    GameLayerSettings GameLayer;
    GameOverSettings GameOver;
    ScreensSettings Screens;
    RunScreensSettings RunScreens;
    LocalizationPack Localizations;
    CreatureData Creatures;
    RewardTextSettings RewardText;
    TutorialSettings Tutorial;
    WeatherData Weather;
    StalkerData Stalkers;
    WorldSpawnSettings Spawning;
    PooledHazardData PooledHazards;
    ServicesData Services;
    SceneryData Scenery;
    ThemeData Themes;
    WhaleData Whale;
    SocialData Social;
};

// The name of the raft's records in every file, and of the mastered raft's speed and gravity.
inline constexpr const char* RaftRecords = "Raft";
inline constexpr const char* MasterRaftRecords = "MasterRaft";

// Reads every record; throws engine::DataError naming the file, record and field on bad data.
GameData LoadGameData(const std::string& folder);

}  // namespace game
