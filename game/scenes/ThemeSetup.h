// Puts the themes into the game scene: the sky, fog and light as themed objects, the sun and the
// moon, the weather sounds, and the theme manager over every themed renderer the scene was built
// with; the world items' schedule reads the theme on show.
#pragma once

namespace engine {
class Scene;
}

namespace game {

struct GameData;
class ThemeManager;

// After the run controller, its weather and the spawner exist.
ThemeManager& AddThemes(engine::Scene& scene, const GameData& data);

}  // namespace game
