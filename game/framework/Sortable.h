// Fixes the drawing order of the renderer on its object when the object is created.
#pragma once

#include <string>

#include "engine/render/Renderable.h"
#include "game/framework/BaseComponent.h"

namespace game {

class Sortable : public BaseComponent {
public:
    // The renderer on the same object (found when created when not set).
    engine::Renderable* Renderer = nullptr;
    std::string SortingLayer = "Default";
    int SortOrder = 0;

    void OnCreate() override;
};

}  // namespace game
