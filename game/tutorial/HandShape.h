// The pictures of the lessons' gesture, drawn by code once: a pointing hand (white with a dark
// outline, its fingertip up and to the left of the middle) and the ring a touch sends out.
#pragma once

#include "engine/core/Vector2.h"
#include "engine/ui/UIBitmap.h"

namespace game {

class HandShape {
public:
    static constexpr int kSize = 192;
    // Where the fingertip lies in the picture, as fractions from its centre (x right, y up).
    static constexpr engine::Vector2 FingerTip{-0.1f, 0.44f};

    static const engine::UIBitmap& Hand();
    static const engine::UIBitmap& Ring();
    // Fill a bitmap at any size (tests).
    static void DrawHand(engine::UIBitmap& bitmap, int size);
    static void DrawRing(engine::UIBitmap& bitmap, int size);
};

}  // namespace game
