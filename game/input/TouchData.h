// Record of one touch gesture (start, end, tap or hold): where and when it happened.
#pragma once

#include "engine/core/Vector2.h"

namespace engine {
class GameObject;
}

namespace game {

struct TouchData {
    engine::Vector2 Position{};  // screen pixels
    engine::GameObject* Target = nullptr;
    float Time = 0.0f;  // seconds; which clock depends on the query
    bool Handled = false;
};

}  // namespace game
