#include "game/ocean/Waterfall.h"

#include "game/ocean/WaterfallMesh.h"

namespace game {

void Waterfall::Activate() {
    if (MeshComponent) MeshComponent->Activate();
}

void Waterfall::Deactivate() {
    if (MeshComponent) MeshComponent->Deactivate();
}

}  // namespace game
