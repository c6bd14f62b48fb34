// Lets the bird schedule set a placed bird's flight heights: the bird lives below the spawner, so
// the prototype carries this small go-between next to it.
#pragma once

#include "engine/core/Component.h"
#include "game/spawning/ISpawnedBird.h"

namespace game {

class Bird;

class BirdFlightSettings : public engine::Component, public ISpawnedBird {
public:
    void OnCreate() override;
    void SetWaveClearance(float waveClearance) override;
    void SetMinHeight(float minHeight) override;

private:
    Bird* _bird = nullptr;
};

}  // namespace game
