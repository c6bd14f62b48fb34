/*
 * Passes activation and deactivation on to the water's mesh, after the base component's own; null
 * is skipped.
 */
#include "game/ocean/Waterfall.h"

#include "game/ocean/WaterfallMesh.h"

namespace game {

void Waterfall::Activate() {
    BaseComponent::Activate();
    if (MeshComponent) MeshComponent->Activate();
}

void Waterfall::Deactivate() {
    BaseComponent::Deactivate();
    if (MeshComponent) MeshComponent->Deactivate();
}

}  // namespace game
