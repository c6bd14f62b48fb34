// Carries the themed sky, fog and light into the scene's render settings every frame: the sky's
// gradient, the fog colour and the sun light's and ambient colours come from shared materials, so
// they blend with the rest of a theme.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Camera;
class Light;
}  // namespace engine

namespace game {

class Themeable;

class ThemeEnvironment : public engine::Component {
public:
    // The material colour names read.
    static constexpr const char* SkyTopColorName = "_SkyTopColor";
    static constexpr const char* SkyHorizonColorName = "_SkyHorizonColor";
    static constexpr const char* SkyBottomColorName = "_SkyBottomColor";
    static constexpr const char* ColorName = "_Color";
    static constexpr const char* AmbientColorName = "_AmbientColor";

    // Themed objects without renderers, keys "Sky", "Fog" and "Light".
    Themeable* Sky = nullptr;
    Themeable* Fog = nullptr;
    Themeable* Light = nullptr;
    // The sun light (its colour) and the camera (its background follows the horizon).
    engine::Light* SunLight = nullptr;
    engine::Camera* Camera = nullptr;

    void OnLateUpdate() override;
    // Copies the shared colours now (also done when the scene is built, before the first frame).
    void Push() const;
};

}  // namespace game
