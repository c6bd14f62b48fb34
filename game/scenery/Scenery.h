// The scenery the spawner places: the mountains of the front and back rows and the icebergs; their
// prototypes and the copies made before the first run.
#pragma once

#include <string_view>

#include "game/scenery/SceneryData.h"

namespace game {

class Scenery {
public:
    static constexpr std::string_view MountainKey = "Mountain";
    static constexpr std::string_view BackMountainKey = "BackMountain";
    static constexpr std::string_view IcebergKey = "Iceberg";

    // One prototype per key; before the scene's registry is made.
    static void RegisterPrototypes(const SceneryData& data);
    // Makes and parks each key's Prewarm copies (needs the registry).
    static void Prewarm(const SceneryData& data);
};

}  // namespace game
