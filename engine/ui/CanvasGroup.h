// Shared alpha and input blocking for an element and everything under it.
#pragma once

#include "engine/core/Component.h"

namespace engine {

// Alpha multiplies the alpha of every graphic below (and of nested groups). BlocksRaycasts false
// makes the element and its children invisible to the interface ray cast; Interactable false keeps
// them from receiving pointer events. IgnoreParentGroups starts a fresh chain here.
class CanvasGroup : public Component {
public:
    float Alpha = 1.0f;
    bool Interactable = true;
    bool BlocksRaycasts = true;
    bool IgnoreParentGroups = false;
};

}  // namespace engine
