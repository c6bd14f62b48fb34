// The theme keys the scene's themed objects are built with; each theme gives every key its
// materials.
#pragma once

namespace game::ThemeKeys {

inline constexpr const char* Ocean = "Ocean";
inline constexpr const char* Waterfall = "Waterfall";
inline constexpr const char* Mountain = "Mountain";
inline constexpr const char* BackMountain = "BackMountain";
inline constexpr const char* Iceberg = "Iceberg";
// The rocks, islets, driftwood, buoys, kelp and the waterfall's cliff.
inline constexpr const char* Scenery = "Scenery";
// Objects without renderers whose colours go to the render settings.
inline constexpr const char* Sky = "Sky";
inline constexpr const char* Fog = "Fog";
inline constexpr const char* Light = "Light";
inline constexpr const char* Sun = "Sun";
inline constexpr const char* SunGlow = "SunGlow";
inline constexpr const char* Moon = "Moon";

}  // namespace game::ThemeKeys
