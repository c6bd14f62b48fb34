/*
 * Finds the Bird on its own object at creation and forwards both height setters to it, doing
 * nothing without one.
 */
#include "game/scenes/BirdFlightSettings.h"

#include "engine/core/GameObject.h"
#include "game/creatures/Bird.h"

namespace game {

void BirdFlightSettings::OnCreate() {
    _bird = gameObject().GetComponent<Bird>();
}

void BirdFlightSettings::SetWaveClearance(float waveClearance) {
    if (_bird) _bird->WaveClearance = waveClearance;
}

void BirdFlightSettings::SetMinHeight(float minHeight) {
    if (_bird) _bird->MinHeight = minHeight;
}

}  // namespace game
