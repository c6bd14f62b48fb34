// The colours the screens around a run share: text, highlights, the buttons and the card behind.
#pragma once

#include "engine/core/Color.h"

namespace game::ScreenPalette {

inline constexpr engine::Color Ink = engine::Color::Hex(0xFFFFFF);
inline constexpr engine::Color Soft{0.85f, 0.92f, 1.0f, 0.85f};
inline constexpr engine::Color Gold = engine::Color::Hex(0xFFD34E);
// The button that goes on (continue, retry, save, accept) and the one beside it.
inline constexpr engine::Color Go = engine::Color::Hex(0x2EAD6B);
inline constexpr engine::Color Blue = engine::Color::Hex(0x2F7DD1);

// The deep-sea card a screen sits on, as see-through as the screen wants it.
constexpr engine::Color Card(float alpha) {
    return {0.03f, 0.12f, 0.22f, alpha};
}

}  // namespace game::ScreenPalette
