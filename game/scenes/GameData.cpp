/*
 * Reads the designer's records into one GameData value and throws at the first bad one.
 * LoadGameData reads the small records in place, leaves the level and the look to the readers
 * above it, and calls the load functions of other modules for the rest. The order matters where a
 * step uses an earlier result: the wave check needs the level, the social data the reward label's
 * key, the whale the water effects. Checks that span several files run once the records they
 * compare are loaded.
 */
#include "game/scenes/GameData.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <tuple>

#include "engine/core/OutputPath.h"
#include "engine/data/DataError.h"
#include "engine/data/DataFile.h"
#include "game/audio/GameAudio.h"
#include "game/player/WaterEffects.h"
#include "game/scenes/CreaturePrototypes.h"
#include "game/world/WorldSpawnData.h"

namespace game {

namespace {

// Upper limit for the level's distances, a bound on input and not an expected value.
constexpr float kBig = 1.0e6f;
// How far from the origin anything may be placed in the scene, and the angles of a rotation.
constexpr float kPlace = 10000.0f;
// Rotations are accepted from minus to plus one full turn, so -90 and 270 are both valid.
constexpr float kDegrees = 360.0f;

// The fields of one SpawnTiming as the data file names them ("FishMinInterval", and the
// distance that some kinds spell "MinSharkDistance"); null for a field the kind does not have.
struct TimingFields {
    // Also the prefix of the interval fields: "Fish" leads to FishMinInterval, FishMaxInterval and
    // FishIntervalFactor.
    const char* Kind;
    // A pointer to member, so that one loop can fill the timing of each kind in whichever
    // LevelConfig it is given.
    SpawnTiming LevelConfig::*Timing;
    const char* Retry;
    const char* Distance;
};
// ReadLevel walks this table, so a kind's timing is read only if it has a row here. Retry and
// distance names are spelled out because their word order differs between kinds.
constexpr TimingFields kTimings[] = {
    {"Fish", &LevelConfig::Fish, nullptr, nullptr},
    {"Bird", &LevelConfig::Bird, nullptr, nullptr},
    {"Eagle", &LevelConfig::Eagle, nullptr, "EagleMinDistance"},
    {"Bomb", &LevelConfig::Bomb, "BombRetryInterval", "BombMinDistance"},
    {"Shark", &LevelConfig::Shark, "SharkRetryInterval", "MinSharkDistance"},
    {"Pentapus", &LevelConfig::Pentapus, "PentapusRetryInterval", "MinPentapusDistance"},
    {"Mantaray", &LevelConfig::Mantaray, "MantarayRetryInterval", "MinMantarayDistance"},
    {"Iceberg", &LevelConfig::Iceberg, "IcebergRetryInterval", "MinIcebergDistance"},
};

// Reads one kind's timing by building the field names from its row. Fields the row leaves null are
// not looked up and keep the defaults of SpawnTiming.
SpawnTiming ReadTiming(const engine::RecordReader& r, const TimingFields& f,
                       float maxDifficultyDistance) {
    const std::string kind = f.Kind;
    SpawnTiming t;
    std::tie(t.MinInterval, t.MaxInterval) =
        r.FloatRange(kind + "MinInterval", kind + "MaxInterval", 0.0f, 3600.0f);
    t.IntervalFactor = r.Float(kind + "IntervalFactor", 0.01f, 100.0f);
    if (f.Retry) t.RetryInterval = r.Float(f.Retry, 0.0f, 3600.0f);
    if (f.Distance) {
        // Equality fails too, as the span between the two distances must be above zero: with a
        // maximum of 1000, a minimum of 999 passes and 1000 does not.
        t.MinDistance = r.Float(f.Distance, 0.0f, kBig);
        // The difficulty factor of a kind runs from its minimum distance to the maximum one.
        if (t.MinDistance >= maxDifficultyDistance)
            r.Fail(f.Distance, "must be below MaxDifficultyDistance");
    }
    return t;
}

LevelConfig ReadLevel(const engine::RecordReader& r) {
    LevelConfig c;
    // The lower bound of 0.01 keeps these multipliers above zero.
    auto factor = [&](std::string_view name) { return r.Float(name, 0.01f, 100.0f); };
    // Read before the loop below, which checks each kind's minimum distance against it.
    c.MaxDifficultyDistance = r.Float("MaxDifficultyDistance", 1.0f, kBig);
    for (const TimingFields& f : kTimings) c.*f.Timing = ReadTiming(r, f, c.MaxDifficultyDistance);
    std::tie(c.MinFish, c.MaxFish) = r.FloatRange("MinFish", "MaxFish", 0.0f, 100.0f);
    std::tie(c.MinBirds, c.MaxBirds) = r.FloatRange("MinBirds", "MaxBirds", 0.0f, 100.0f);
    c.MinPentapusWaveHeight = r.Float("MinPentapusWaveHeight", 0.0f, 100.0f);
    c.PentapusWaveOffset = r.Vector3("PentapusWaveOffset", -100.0f, 100.0f);
    std::tie(c.IcebergMinWaveHeight, c.IcebergMaxWaveHeight) =
        r.FloatRange("IcebergMinWaveHeight", "IcebergMaxWaveHeight", 0.0f, 100.0f);
    std::tie(c.IcebergMinHeightFactor, c.IcebergMaxHeightFactor) =
        r.FloatRange("IcebergMinHeightFactor", "IcebergMaxHeightFactor", 0.01f, 100.0f);
    std::tie(c.IcebergMinWidthFactor, c.IcebergMaxWidthFactor) =
        r.FloatRange("IcebergMinWidthFactor", "IcebergMaxWidthFactor", 0.01f, 100.0f);
    c.IcebergMaxHeight = r.Float("IcebergMaxHeight", 0.0f, 100.0f);
    c.IcebergHeightFactor = factor("IcebergHeightFactor");
    // Limited to 0 to 1, unlike the other factors, which may go up to 100.
    std::tie(c.IcebergMinOffsetFactor, c.IcebergMaxOffsetFactor) =
        r.FloatRange("IcebergMinOffsetFactor", "IcebergMaxOffsetFactor", 0.0f, 1.0f);
    c.IcebergOffsetDifficultyFactor = factor("IcebergOffsetDifficultyFactor");
    c.WaveSpacingFactor = factor("WaveSpacingFactor");
    c.WaveWidthFactor = factor("WaveWidthFactor");
    c.WaveHeightFactor = factor("WaveHeightFactor");
    c.WaveProfileFactor = factor("WaveProfileFactor");
    c.WhaleMinVelocityFactor = factor("WhaleMinVelocityFactor");
    return c;
}

SceneLook ReadLook(const engine::RecordReader& r) {
    SceneLook l;
    l.SkyTopColor = r.Color("SkyTopColor");
    l.SkyHorizonColor = r.Color("SkyHorizonColor");
    l.SkyBottomColor = r.Color("SkyBottomColor");
    l.FogColor = r.Color("FogColor");
    l.FogStartDistance = r.Float("FogStartDistance", 0.0f, 10000.0f);
    l.FogEndDistance = r.Float("FogEndDistance", 0.0f, 10000.0f);
    // Equal distances are refused as well, so the fog has a depth above zero over which to
    // thicken.
    if (l.FogEndDistance <= l.FogStartDistance)
        r.Fail("FogEndDistance", "must be beyond FogStartDistance");
    l.AmbientColor = r.Color("AmbientColor");
    l.SunRotation = r.Vector3("SunRotation", -kDegrees, kDegrees);
    l.SunIntensity = r.Float("SunIntensity", 0.0f, 4.0f);
    l.CameraPosition = r.Vector3("CameraPosition", -kPlace, kPlace);
    l.CameraRotation = r.Vector3("CameraRotation", -kDegrees, kDegrees);
    l.CameraFieldOfView = r.Float("CameraFieldOfView", 5.0f, 150.0f);
    l.CameraFarClip = r.Float("CameraFarClip", 10.0f, 10000.0f);
    l.RaftScale = r.Float("RaftScale", 0.01f, 100.0f);
    for (const engine::RecordReader& p : r.Array("Scenery")) {
        SceneryPlacement s;
        std::size_t kind =
            p.Choice("Model", {"Bomb", "Bird", "Fish", "Iceberg", "Mountain", "Ridge"});
        // Must list the names in the same order as the choice above, which yields an index:
        // "Iceberg" gives 3 and kModels[3] is "Iceberg". A new model goes into both lists at the
        // same place.
        static const char* const kModels[] = {"Bomb",    "Bird",     "Fish",
                                              "Iceberg", "Mountain", "Ridge"};
        s.Model = kModels[kind];
        s.Position = p.Vector3("Position", -kPlace, kPlace);
        s.Rotation = p.Vector3("Rotation", -kDegrees, kDegrees);
        s.Scale = p.Float("Scale", 0.01f, 100.0f);
        s.Floats = p.Bool("Floats");
        l.Scenery.push_back(s);
    }
    l.WaterfallPosition = r.Vector3("WaterfallPosition", -kPlace, kPlace);
    for (const engine::RecordReader& res : r.Array("ScreenshotResolutions"))
        l.ScreenshotResolutions.push_back({static_cast<float>(res.Int("Width", 16, 16384)),
                                           static_cast<float>(res.Int("Height", 16, 16384))});
    return l;
}

// Works on any container with a map's find and end. The file name is given without folder or
// extension and serves only the error message.
template <class Records>
void RequireRecord(const Records& records, const char* file, const char* name) {
    if (records.find(name) == records.end())
        throw engine::DataError(std::string("data/") + file + ".json: no record \"" + name + "\"");
}

}  // namespace

// Returns a complete value or throws; a caller never gets a partly filled one.
GameData LoadGameData(const std::string& folder) {
    // With an error code, is_directory answers false on a file system error instead of throwing
    // its own exception, so that case also ends in the DataError below.
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec))
        throw engine::DataError("data folder " + folder +
                                " does not exist; pass --data DIR with the game's data folder");
    GameData d;
    d.Folder = folder;
    engine::DataFile::Read(folder, "TimeSettings", [&](engine::DataFile& f) {
        auto r = f.Record();
        // The file holds a rate and the game a duration: 50 steps per second become 0.02 s. The
        // minimum of 10 rules out a division by zero.
        d.Time.FixedDeltaTime = 1.0f / static_cast<float>(r.Int("FixedStepsPerSecond", 10, 1000));
        d.Time.MaximumDeltaTime = r.Float("MaximumDeltaTime", 0.01f, 1.0f);
    });
    engine::DataFile::Read(folder, "WorldConfig", [&](engine::DataFile& f) {
        auto r = f.Record();
        d.World.InitialVelocityOffset = r.Float("InitialVelocityOffset", 0.0f, 1000.0f);
        d.World.MaxVelocity = r.Float("MaxVelocity", 0.0f, 1000.0f);
        d.World.MinVelocity = r.Float("MinVelocity", 0.0f, 1000.0f);
        // Equal velocities are allowed; only a minimum above the maximum is refused.
        if (d.World.MinVelocity > d.World.MaxVelocity)
            r.Fail("MinVelocity", "must not exceed MaxVelocity");
    });
    // One record fills two places: the world manager's own settings and the general part of the
    // spawn settings.
    engine::DataFile::Read(folder, "WorldManager", [&](engine::DataFile& f) {
        auto r = f.Record();
        d.WorldManager.MetersPerPoint = r.Float("MetersPerPoint", 0.001f, 1000.0f);
        d.WorldManager.MinTrackRange = r.Float("MinTrackRange", -10000.0f, 0.0f);
        ReadWorldSpawnSettings(r, d.Spawning);
    });
    engine::DataFile::Read(folder, "LevelConfig",
                           [&](engine::DataFile& f) { d.Level = ReadLevel(f.Record()); });
    engine::DataFile::Read(folder, "DevOverlay", [&](engine::DataFile& f) {
        auto r = f.Record();
        d.DevOverlay.StartVisible = r.Bool("StartVisible");
    });
    engine::DataFile::Read(folder, "SceneLook",
                           [&](engine::DataFile& f) { d.Look = ReadLook(f.Record()); });
    d.Ocean = LoadOceanData(folder);
    // Needs the level read above, since the profiles are checked together with its factor.
    CheckWaveProfiles(d.Ocean.Waves, d.Level.WaveProfileFactor);
    // Sound records, and every clip made once from them.
    GameAudio::Load(folder, GameAudio::Music::InBackground);
    // The waves play through a pool that Sound.json has to provide.
    if (const std::string& key = d.Ocean.Waves.WaveSoundKey; !GameAudio::Data().HasPool(key))
        throw engine::DataError(
            "data/WaveManager.json: WaveManager: WaveSoundKey: no sound pool "
            "has the key \"" +
            engine::OutputPath::Shown(key, 40) + "\"");

    d.Floatable = LoadFloatableData(folder);
    d.Raft = LoadRaftData(folder);
    d.RaftObject = LoadRaftSettings(folder);
    // Depends on the GameAudio::Load above, which has to come first.
    d.Sound = GameAudio::Data();
    d.WaterEffects = LoadWaterEffectData(folder);
    d.Flag = LoadFlagData(folder);
    d.Camera = LoadCameraData(folder);
    d.Milestones = LoadMilestoneData(folder);
    d.OceanFade = LoadOceanFadeData(folder);
    d.Upgrades = LoadUpgradesSettings(folder);
    d.Actions = LoadActionSettings(folder);
    d.Quests = LoadQuestSettings(folder);
    d.GameLayer = LoadGameLayerSettings(folder);
    d.GameOver = LoadGameOverSettings(folder);
    d.Screens = LoadScreensSettings(folder);
    d.RunScreens = LoadRunScreensSettings(folder);
    d.Localizations = LoadLocalizationPack(folder);
    d.Creatures = LoadCreatureData(folder);
    d.RewardText = LoadRewardTextSettings(folder);
    // Comes after the reward text because it takes that record's key.
    d.Social = LoadSocialData(folder, d.RewardText.Key);
    d.Tutorial = LoadTutorialSettings(folder);
    d.Weather = LoadWeatherData(folder);
    d.Stalkers = LoadStalkerData(folder);
    // Adds the item configurations to the spawn settings begun with the WorldManager record.
    d.Spawning.WorldSpawnConfigs = LoadWorldItemConfigs(folder);
    d.PooledHazards = LoadPooledHazardData(folder);
    d.Services = LoadServicesData(folder);
    d.Scenery = LoadSceneryData(folder);
    d.Themes = LoadThemeData(folder);
    // Takes the water effects as well, so it cannot move above their load.
    d.Whale = LoadWhaleData(folder, d.WaterEffects);
    // Every record the raft is built from must be there before the scene is.
    FindFloatableRecords(d.Floatable, d.Sound, RaftRecords);
    // Called for the check alone; the record it finds is not kept, and the same goes for the
    // character's.
    FindControlConfig(d.Raft, RaftRecords);
    FindCharacterConfig(d.Raft, RaftRecords);
    // For the mastered raft only gravity and velocity are required here, the two records it has
    // under its own name.
    RequireRecord(d.Floatable.Gravity, "GravityConfig", MasterRaftRecords);
    RequireRecord(d.Floatable.Velocity, "VelocityConfig", MasterRaftRecords);
    // These keys come from code and not from data, so an effect renamed in the file is caught at
    // start-up instead of in play.
    for (std::string_view key :
         {WaterEffects::BubbleKey, WaterEffects::GlideMasteryKey, WaterEffects::DiveMasteryKey})
        if (!WaterEffects::Find(d.WaterEffects, key))
            throw engine::DataError("data/WaterEffect.json: no effect has the key \"" +
                                    std::string(key) + "\"");
    // Runs last because it compares three loaded sets: creatures, water effects and the reward
    // label.
    CheckCreatureKeys(d.Creatures, d.WaterEffects, d.RewardText);
    return d;
}

}  // namespace game
