// The designer records of the weather and the decorative world items (data/Weather.json): the
// emitters, the lightning, the leafy islet's leaves and how each world item rides the sea.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "game/player/WaterEffect.h"

namespace game {

// A rain, snow or star emitter: its particles, the box they start in, and where it sits under the
// camera at the world's lowest and highest speed.
struct WeatherEmitterData {
    WaterEffect Particles;
    engine::Vector3 BoxSize{1.0f, 1.0f, 1.0f};
    // Seconds simulated ahead when the weather is there from the start, so it does not begin empty.
    float WarmUp = 0.0f;
    engine::Vector3 MinVelocityPosition{};
    engine::Vector3 MaxVelocityPosition{};
};

struct LightningData {
    float MaxAngle = 25.0f;
    float ArcLengthPerScale = 4.0f;
    float MinArcScale = 0.5f;
    float MaxArcScale = 1.5f;
    float MinX = -20.0f;
    float MaxX = 20.0f;
    float EndHeight = 0.0f;
    float ArcDuration = 0.5f;
    float MinStrikeInterval = 3.0f;
    float MaxStrikeInterval = 8.0f;
    // Where the bolts start (x is drawn anew for each bolt).
    engine::Vector3 Position{};
    // The segments' look: the width of one and the colour of the bolt at full brightness.
    float ArcWidth = 0.4f;
    engine::Color ArcColor = engine::Color::White();
    // Segments made and parked before the first storm.
    int Prewarm = 0;
};

// The leafy islet's two particle systems and where they sit on it.
struct EverfallData {
    WaterEffect TreeLeaves;
    engine::Vector3 TreeLeavesPosition{};
    engine::Vector3 TreeLeavesBoxSize{1.0f, 1.0f, 1.0f};
    WaterEffect FallingLeaves;
    engine::Vector3 FallingLeavesPosition{};
    engine::Vector3 FallingLeavesBoxSize{1.0f, 1.0f, 1.0f};
};

// How one decorative world item sits in the sea.
struct WorldItemData {
    std::string Key;  // its pool key, "WorldItem.<Model>"
    std::string Model;
    int Prewarm = 0;
    // Rides the sea surface, Offset above it, leaning with the slope and swaying; fixed items
    // stand where they are placed.
    bool Floats = false;
    float Offset = 0.0f;
    float SwayAngle = 0.0f;  // degrees
    float SwaySpeed = 1.0f;  // radians per second
};

struct WeatherData {
    WeatherEmitterData Rain;
    WeatherEmitterData Snow;
    WeatherEmitterData Stars;
    LightningData Lightning;
    EverfallData Everfall;
    std::vector<WorldItemData> WorldItems;

    const WorldItemData* FindWorldItem(std::string_view key) const;
};

// The pool keys of the lightning's segments and of the leafy islet.
inline constexpr const char* LightningArcKey = "LightningArc";
inline constexpr const char* EverfallKey = "WorldItem.Islet";

// Reads data/Weather.json from `folder`; throws engine::DataError with one line naming the record
// and the field on a missing, unknown or mistyped field or a value out of range.
WeatherData LoadWeatherData(const std::filesystem::path& folder);

}  // namespace game
