// Marks a spawned object that is taken off the course when the game-over screen cleans up (the
// bombs left on the sea after a defeat).
#pragma once

namespace game {

class ICleanupItem {
public:
    virtual ~ICleanupItem() = default;
};

}  // namespace game
