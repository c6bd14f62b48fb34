// What a pickup tells the in-game layer: a fish or a bird joins the run's tally. The layer sets
// Instance when it is made; without one a pickup still counts everywhere else.
#pragma once

namespace game {

class IPickupLayer {
public:
    static inline IPickupLayer* Instance = nullptr;

    virtual ~IPickupLayer() = default;
    virtual void AddFish() = 0;
    virtual void AddBird() = 0;
};

}  // namespace game
