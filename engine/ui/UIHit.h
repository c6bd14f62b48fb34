// One result of the interface ray cast.
#pragma once

#include "engine/core/Vector2.h"

namespace engine {

class GameObject;
class Graphic;
class Canvas;

struct UIHit {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    Vector2 screenPosition{};
    // False when a group above the element is not interactable: it is hit but gets no pointer
    // events.
    bool interactable = true;
};

}  // namespace engine
