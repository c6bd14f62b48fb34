/*
 * Reads the weather record field by field into plain structs, checking each number against a range
 * as it goes, so that the code using them need not check again. LoadWeatherData calls one reader
 * per section, then adds the world items one at a time. Rules that span several fields or items
 * are checked here as well: the bolt's start against its end, unique models, and the presence of
 * the islet.
 */
#include "game/weather/WeatherData.h"

#include <algorithm>
#include <tuple>

#include "engine/data/DataError.h"
#include "engine/data/DataFile.h"
#include "game/models/WorldItemModels.h"

namespace game {

using engine::RecordReader;

namespace {

// Bound on positions, box sizes and heights, in world units, on either side of zero.
constexpr float kPlace = 10000.0f;

// A box may be flat (zero along an axis) but not negative.
engine::Vector3 ReadBox(const RecordReader& r, std::string_view name) {
    return r.Vector3(name, 0.0f, kPlace);
}

WeatherEmitterData ReadEmitter(const RecordReader& r) {
    WeatherEmitterData e;
    e.Particles = ReadWaterEffect(r.Object("Particles"));
    e.BoxSize = ReadBox(r, "BoxSize");
    // At the 0.1 second step of Weather::WarmUp, the 60 second ceiling comes to about 600
    // simulation steps.
    e.WarmUp = r.Float("WarmUp", 0.0f, 60.0f);
    e.MinVelocityPosition = r.Vector3("MinVelocityPosition", -kPlace, kPlace);
    e.MaxVelocityPosition = r.Vector3("MaxVelocityPosition", -kPlace, kPlace);
    return e;
}

LightningData ReadLightning(const RecordReader& r) {
    LightningData l;
    // A segment at a right angle or more would never bring the bolt down.
    l.MaxAngle = r.Float("MaxAngle", 0.0f, 80.0f);
    l.ArcLengthPerScale = r.Float("ArcLengthPerScale", 0.01f, 1000.0f);
    // The lower bounds of the length and the scale are both above zero, so a segment always has
    // some length: at least 0.01 * 0.01 = 0.0001 units.
    std::tie(l.MinArcScale, l.MaxArcScale) =
        r.FloatRange("MinArcScale", "MaxArcScale", 0.01f, 100.0f);
    std::tie(l.MinX, l.MaxX) = r.FloatRange("MinX", "MaxX", -kPlace, kPlace);
    l.EndHeight = r.Float("EndHeight", -kPlace, kPlace);
    l.ArcDuration = r.Float("ArcDuration", 0.01f, 60.0f);
    // A zero interval would strike without end within one tick.
    std::tie(l.MinStrikeInterval, l.MaxStrikeInterval) =
        r.FloatRange("MinStrikeInterval", "MaxStrikeInterval", 0.1f, 3600.0f);
    l.Position = r.Vector3("Position", -kPlace, kPlace);
    // Bolts grow downwards from Position, so equal heights are refused too: with EndHeight 0, a y
    // of 0 fails and 0.5 passes. EndHeight has to be read before this test.
    if (l.Position.y <= l.EndHeight) r.Fail("Position", "must stand above EndHeight");
    l.ArcWidth = r.Float("ArcWidth", 0.001f, 100.0f);
    l.ArcColor = r.Color("ArcColor");
    l.Prewarm = r.Int("Prewarm", 0, 200);
    return l;
}

EverfallData ReadEverfall(const RecordReader& r) {
    EverfallData e;
    e.TreeLeaves = ReadWaterEffect(r.Object("TreeLeaves"));
    e.TreeLeavesPosition = r.Vector3("TreeLeavesPosition", -kPlace, kPlace);
    e.TreeLeavesBoxSize = ReadBox(r, "TreeLeavesBoxSize");
    e.FallingLeaves = ReadWaterEffect(r.Object("FallingLeaves"));
    e.FallingLeavesPosition = r.Vector3("FallingLeavesPosition", -kPlace, kPlace);
    e.FallingLeavesBoxSize = ReadBox(r, "FallingLeavesBoxSize");
    return e;
}

WorldItemData ReadWorldItem(const RecordReader& r) {
    WorldItemData w;
    const std::vector<std::string>& models = WorldItemModels::Names();
    w.Model = r.String("Model");
    if (std::find(models.begin(), models.end(), w.Model) == models.end())
        r.Fail("Model", "no world item model is called \"" + w.Model + "\"");
    // The key is derived rather than read, so it cannot disagree with the model: "Islet" becomes
    // "WorldItem.Islet", which is EverfallKey.
    w.Key = std::string(WorldItemModels::KeyPrefix) + w.Model;
    w.Prewarm = r.Int("Prewarm", 0, 64);
    w.Floats = r.Bool("Floats");
    w.Offset = r.Float("Offset", -100.0f, 100.0f);
    w.SwayAngle = r.Float("SwayAngle", 0.0f, 45.0f);
    w.SwaySpeed = r.Float("SwaySpeed", 0.0f, 100.0f);
    return w;
}

}  // namespace

// The result points into WorldItems, so adding to that vector may invalidate it.
const WorldItemData* WeatherData::FindWorldItem(std::string_view key) const {
    for (const WorldItemData& w : WorldItems)
        if (w.Key == key) return &w;
    return nullptr;
}

WeatherData LoadWeatherData(const std::filesystem::path& folder) {
    return engine::DataFile::Read(folder, "Weather", [](engine::DataFile& file) {
        RecordReader r = file.Record();
        WeatherData d;
        d.Rain = ReadEmitter(r.Object("Rain"));
        d.Snow = ReadEmitter(r.Object("Snow"));
        d.Stars = ReadEmitter(r.Object("Stars"));
        d.Lightning = ReadLightning(r.Object("Lightning"));
        d.Everfall = ReadEverfall(r.Object("Everfall"));
        for (const RecordReader& item : r.Array("WorldItems")) {
            WorldItemData w = ReadWorldItem(item);
            // Checked before the item is added, as it would otherwise find itself. Keys differ
            // only by model, so this keeps both unique.
            if (d.FindWorldItem(w.Key)) item.Fail("Model", "\"" + w.Model + "\" is listed twice");
            d.WorldItems.push_back(std::move(w));
        }
        if (!d.FindWorldItem(EverfallKey))
            r.Fail("WorldItems", std::string("needs the leafy islet (") + EverfallKey + ")");
        return d;
    });
}

}  // namespace game
