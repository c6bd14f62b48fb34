// What the run controller asks of the spawning schedules: to start them on itself before its first
// frame, and to fill the mountain rows once they have started.
#pragma once

namespace game {

class IRunSpawner {
public:
    virtual ~IRunSpawner() = default;

    // Starts every schedule as a routine of the controller, so that they belong to it.
    virtual void StartSchedules() = 0;
    virtual void PlaceStartingMountains() = 0;
};

}  // namespace game
