// Development overlay (F3): the frame rate and a line in each interface language, to check fonts.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "game/framework/Enums.h"

namespace engine {
class Text;
class CanvasGroup;
}  // namespace engine

namespace game {

class DevOverlay : public engine::Component {
public:
    // One line per language: a sample in its own script.
    struct Line {
        Enums::Languages Language;
        std::string Sample;
    };
    std::vector<Line> Lines;
    bool StartVisible = false;

    void OnCreate() override;
    void OnUpdate() override;
    bool Visible() const { return _visible; }
    void SetVisible(bool visible);

    // Builds the overlay's canvas and texts in the scene.
    static DevOverlay& Create(engine::Scene& scene, std::vector<Line> lines, bool visible);

private:
    engine::Text* _fps = nullptr;
    engine::CanvasGroup* _group = nullptr;
    bool _visible = false;
    float _sampleTime = 0.0f;
    int _sampleFrames = 0;
    std::array<char, 64> _buffer{};
};

}  // namespace game
