// What the run controller asks of the sea: a start wave for each new run, and the surface's opacity
// for the fade while the raft is deep.
#pragma once

namespace game {

class IRunOcean {
public:
    virtual ~IRunOcean() = default;

    virtual void SpawnStartWave() = 0;
    virtual float GetOpacity() const = 0;
    virtual void SetOpacity(float opacity) = 0;
};

}  // namespace game
