// What the bomb schedule reads of the tutorial: whether its tap-a-wave step is done, and how far
// apart its practice bombs come.
#pragma once

namespace game {

class ISpawnTutorial {
public:
    virtual ~ISpawnTutorial() = default;

    virtual bool TapWaveDone() const = 0;
    // Seconds between practice bombs.
    virtual float BombInterval() const = 0;
};

}  // namespace game
