// The screens' small pictures drawn by code: the options gear, the tutorial replay, the step
// arrows, the leaderboards' podium and the achievements' medal. White on transparent, so an image
// tints them.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {
class GameObject;
class UIBitmap;
class UIImage;
}  // namespace engine

namespace game {

enum class ScreenIcon { Gear = 0, Replay, Previous, Next, Podium, Medal, Count };

// Made on first use and kept.
const engine::UIBitmap& ScreenIconBitmap(ScreenIcon icon);
// The icon as a child picture of `parent`, centred, taking no ray casts.
engine::UIImage& AddScreenIcon(engine::GameObject& parent, ScreenIcon icon, engine::Vector2 size,
                               engine::Color color = engine::Color::White());

}  // namespace game
