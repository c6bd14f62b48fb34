// Builds the lessons' screen: the instruction panel near the top, the hand and its ring, and the
// animator whose states play the tap, quick-tap, hold and swipe gestures behind the overlay's
// parameters.
#pragma once

#include "game/tutorial/TutorialSettings.h"

namespace engine {
class Scene;
}

namespace game {

class ITutorialReaders;
class TutorialOverlay;

TutorialOverlay& CreateTutorialOverlay(engine::Scene& scene, const TutorialSettings& settings,
                                       ITutorialReaders* readers);

}  // namespace game
