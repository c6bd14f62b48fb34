/*
 * Pushes the layer and order to the renderer once, at creation; later changes to the fields are
 * not passed on here.
 */
#include "game/framework/Sortable.h"

#include "engine/core/GameObject.h"

namespace game {

void Sortable::OnCreate() {
    BaseComponent::OnCreate();
    if (!Renderer) Renderer = gameObject().GetComponent<engine::Renderable>();
    // An object without a renderer is left as it is.
    if (!Renderer) return;
    Renderer->SetSortingOrder(SortOrder);
    Renderer->SetSortingLayerName(SortingLayer);
}

}  // namespace game
