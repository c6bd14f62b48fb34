#include "game/scenes/GameData.h"

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/data/DataError.h"
#include "engine/data/DataFile.h"
#include "game/audio/GameAudio.h"

namespace game {

namespace {

constexpr float kBig = 1.0e6f;

LevelConfig ReadLevel(const engine::RecordReader& r) {
    LevelConfig c;
    auto interval = [&](std::string_view name) { return r.Float(name, 0.0f, 3600.0f); };
    auto factor = [&](std::string_view name) { return r.Float(name, 0.01f, 100.0f); };
    auto distance = [&](std::string_view name) { return r.Float(name, 0.0f, kBig); };
    c.MaxDifficultyDistance = r.Float("MaxDifficultyDistance", 1.0f, kBig);
    c.FishMinInterval = interval("FishMinInterval");
    c.FishMaxInterval = interval("FishMaxInterval");
    c.FishIntervalFactor = factor("FishIntervalFactor");
    c.MinFish = r.Float("MinFish", 0.0f, 100.0f);
    c.MaxFish = r.Float("MaxFish", 0.0f, 100.0f);
    c.BirdMinInterval = interval("BirdMinInterval");
    c.BirdMaxInterval = interval("BirdMaxInterval");
    c.BirdIntervalFactor = factor("BirdIntervalFactor");
    c.MinBirds = r.Float("MinBirds", 0.0f, 100.0f);
    c.MaxBirds = r.Float("MaxBirds", 0.0f, 100.0f);
    c.EagleMinDistance = distance("EagleMinDistance");
    c.EagleMinInterval = interval("EagleMinInterval");
    c.EagleMaxInterval = interval("EagleMaxInterval");
    c.EagleIntervalFactor = factor("EagleIntervalFactor");
    c.BombMinDistance = distance("BombMinDistance");
    c.BombMinInterval = interval("BombMinInterval");
    c.BombMaxInterval = interval("BombMaxInterval");
    c.BombIntervalFactor = factor("BombIntervalFactor");
    c.BombRetryInterval = interval("BombRetryInterval");
    c.MinSharkDistance = distance("MinSharkDistance");
    c.SharkMinInterval = interval("SharkMinInterval");
    c.SharkMaxInterval = interval("SharkMaxInterval");
    c.SharkIntervalFactor = factor("SharkIntervalFactor");
    c.SharkRetryInterval = interval("SharkRetryInterval");
    c.MinPentapusWaveHeight = r.Float("MinPentapusWaveHeight", 0.0f, 100.0f);
    c.PentapusWaveOffset = r.Vector3("PentapusWaveOffset");
    c.MinPentapusDistance = distance("MinPentapusDistance");
    c.PentapusMinInterval = interval("PentapusMinInterval");
    c.PentapusMaxInterval = interval("PentapusMaxInterval");
    c.PentapusIntervalFactor = factor("PentapusIntervalFactor");
    c.PentapusRetryInterval = interval("PentapusRetryInterval");
    c.MinMantarayDistance = distance("MinMantarayDistance");
    c.MantarayMinInterval = interval("MantarayMinInterval");
    c.MantarayMaxInterval = interval("MantarayMaxInterval");
    c.MantarayIntervalFactor = factor("MantarayIntervalFactor");
    c.MantarayRetryInterval = interval("MantarayRetryInterval");
    c.MinIcebergDistance = distance("MinIcebergDistance");
    c.IcebergMinWaveHeight = r.Float("IcebergMinWaveHeight", 0.0f, 100.0f);
    c.IcebergMaxWaveHeight = r.Float("IcebergMaxWaveHeight", 0.0f, 100.0f);
    c.IcebergMinHeightFactor = factor("IcebergMinHeightFactor");
    c.IcebergMaxHeightFactor = factor("IcebergMaxHeightFactor");
    c.IcebergMinWidthFactor = factor("IcebergMinWidthFactor");
    c.IcebergMaxWidthFactor = factor("IcebergMaxWidthFactor");
    c.IcebergMaxHeight = r.Float("IcebergMaxHeight", 0.0f, 100.0f);
    c.IcebergMinInterval = interval("IcebergMinInterval");
    c.IcebergMaxInterval = interval("IcebergMaxInterval");
    c.IcebergIntervalFactor = factor("IcebergIntervalFactor");
    c.IcebergHeightFactor = factor("IcebergHeightFactor");
    c.IcebergRetryInterval = interval("IcebergRetryInterval");
    c.IcebergMinOffsetFactor = r.Float("IcebergMinOffsetFactor", 0.0f, 1.0f);
    c.IcebergMaxOffsetFactor = r.Float("IcebergMaxOffsetFactor", 0.0f, 1.0f);
    c.IcebergOffsetDifficultyFactor = factor("IcebergOffsetDifficultyFactor");
    c.WaveSpacingFactor = factor("WaveSpacingFactor");
    c.WaveWidthFactor = factor("WaveWidthFactor");
    c.WaveHeightFactor = factor("WaveHeightFactor");
    c.WaveProfileFactor = factor("WaveProfileFactor");
    c.WhaleMinVelocityFactor = factor("WhaleMinVelocityFactor");
    // Every minimum distance handed to the difficulty factor has to lie below the maximum.
    for (auto [name, value] : {std::pair{"EagleMinDistance", c.EagleMinDistance},
                               std::pair{"BombMinDistance", c.BombMinDistance},
                               std::pair{"MinSharkDistance", c.MinSharkDistance},
                               std::pair{"MinPentapusDistance", c.MinPentapusDistance},
                               std::pair{"MinMantarayDistance", c.MinMantarayDistance},
                               std::pair{"MinIcebergDistance", c.MinIcebergDistance}})
        if (value >= c.MaxDifficultyDistance) r.Fail(name, "must be below MaxDifficultyDistance");
    return c;
}

engine::Color ReadColor(const engine::RecordReader& r, std::string_view name) {
    std::string hex = r.String(name);
    if (hex.size() == 7 && hex[0] == '#') hex.erase(0, 1);
    if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        r.Fail(name, "is not a colour; write it as \"#RRGGBB\"");
    return engine::Color::Hex(static_cast<std::uint32_t>(std::stoul(hex, nullptr, 16)));
}

SceneLook ReadLook(const engine::RecordReader& r) {
    SceneLook l;
    l.SkyTopColor = ReadColor(r, "SkyTopColor");
    l.SkyHorizonColor = ReadColor(r, "SkyHorizonColor");
    l.SkyBottomColor = ReadColor(r, "SkyBottomColor");
    l.FogColor = ReadColor(r, "FogColor");
    l.FogStartDistance = r.Float("FogStartDistance", 0.0f, 10000.0f);
    l.FogEndDistance = r.Float("FogEndDistance", 0.0f, 10000.0f);
    if (l.FogEndDistance <= l.FogStartDistance)
        r.Fail("FogEndDistance", "must be beyond FogStartDistance");
    l.AmbientColor = ReadColor(r, "AmbientColor");
    l.SunRotation = r.Vector3("SunRotation");
    l.SunIntensity = r.Float("SunIntensity", 0.0f, 4.0f);
    l.CameraPosition = r.Vector3("CameraPosition");
    l.CameraRotation = r.Vector3("CameraRotation");
    l.CameraFieldOfView = r.Float("CameraFieldOfView", 5.0f, 150.0f);
    l.CameraFarClip = r.Float("CameraFarClip", 10.0f, 10000.0f);
    l.RaftScale = r.Float("RaftScale", 0.01f, 100.0f);
    for (const engine::RecordReader& p : r.Array("Scenery")) {
        SceneryPlacement s;
        std::size_t kind =
            p.Choice("Model", {"Bomb", "Bird", "Fish", "Iceberg", "Mountain", "Ridge"});
        static const char* const kModels[] = {"Bomb",    "Bird",     "Fish",
                                              "Iceberg", "Mountain", "Ridge"};
        s.Model = kModels[kind];
        s.Position = p.Vector3("Position");
        s.Rotation = p.Vector3("Rotation");
        s.Scale = p.Float("Scale", 0.01f, 100.0f);
        s.Floats = p.Bool("Floats");
        l.Scenery.push_back(s);
    }
    l.WaterfallPosition = r.Vector3("WaterfallPosition");
    for (const engine::RecordReader& res : r.Array("ScreenshotResolutions"))
        l.ScreenshotResolutions.push_back({static_cast<float>(res.Int("Width", 16, 16384)),
                                           static_cast<float>(res.Int("Height", 16, 16384))});
    return l;
}

}  // namespace

GameData LoadGameData(const std::string& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec))
        throw engine::DataError("data folder " + folder +
                                " does not exist; pass --data DIR with the game's data folder");
    GameData d;
    d.Folder = folder;
    engine::DataFile::Read(folder, "TimeSettings", [&](engine::DataFile& f) {
        auto r = f.Record();
        d.Time.FixedDeltaTime = 1.0f / static_cast<float>(r.Int("FixedStepsPerSecond", 10, 1000));
        d.Time.MaximumDeltaTime = r.Float("MaximumDeltaTime", 0.01f, 1.0f);
    });
    engine::DataFile::Read(folder, "WorldConfig", [&](engine::DataFile& f) {
        auto r = f.Record();
        d.World.InitialVelocityOffset = r.Float("InitialVelocityOffset", 0.0f, 1000.0f);
        d.World.MaxVelocity = r.Float("MaxVelocity", 0.0f, 1000.0f);
        d.World.MinVelocity = r.Float("MinVelocity", 0.0f, 1000.0f);
        if (d.World.MinVelocity > d.World.MaxVelocity)
            r.Fail("MinVelocity", "must not exceed MaxVelocity");
    });
    engine::DataFile::Read(folder, "WorldManager", [&](engine::DataFile& f) {
        auto r = f.Record();
        d.WorldManager.MetersPerPoint = r.Float("MetersPerPoint", 0.001f, 1000.0f);
        d.WorldManager.MinTrackRange = r.Float("MinTrackRange", -10000.0f, 0.0f);
    });
    engine::DataFile::Read(folder, "LevelConfig",
                           [&](engine::DataFile& f) { d.Level = ReadLevel(f.Record()); });
    engine::DataFile::Read(folder, "DevOverlay", [&](engine::DataFile& f) {
        auto r = f.Record();
        d.DevOverlay.StartVisible = r.Bool("StartVisible");
        for (const engine::RecordReader& line : r.Array("Lines"))
            d.DevOverlay.Lines.emplace_back(line.String("Language"), line.String("Sample"));
    });
    engine::DataFile::Read(folder, "SceneLook",
                           [&](engine::DataFile& f) { d.Look = ReadLook(f.Record()); });
    d.Ocean = LoadOceanData(folder);
    CheckWaveProfiles(d.Ocean.Waves, d.Level.WaveProfileFactor);
    // Sound records, and every clip made once from them.
    GameAudio::Load(folder, GameAudio::Music::InBackground);
    return d;
}

}  // namespace game
