// The pooled warning marker that the run controller attaches above a player's first hazards: its
// prototype, by pool key, and the parked copies made before the first run.
#pragma once

#include <string>

namespace game {

class WarningMarker {
public:
    // Registers the prototype; call it before the scene's registry is made, as the registry
    // copies the prototypes then.
    static void RegisterPrototypes(const std::string& key);
    // Makes and parks that many copies (needs the registry).
    static void Prewarm(const std::string& key, int copies);
};

}  // namespace game
