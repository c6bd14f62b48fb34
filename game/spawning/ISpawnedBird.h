// What the bird schedule sets on each bird it places: the flight heights drawn for it.
#pragma once

namespace game {

class ISpawnedBird {
public:
    virtual ~ISpawnedBird() = default;

    // Height to keep above the water.
    virtual void SetWaveClearance(float waveClearance) = 0;
    // Least height above 0 to keep.
    virtual void SetMinHeight(float minHeight) = 0;
};

}  // namespace game
