/*
 * Hands a pooled scenery copy its meshes in rotation, starting from the current size of its pool.
 */
#include "game/scenery/ShapeCycle.h"

#include "engine/render/MeshRenderer.h"
#include "game/framework/ComponentManager.h"

namespace game {

void ShapeCycle::StartAfterPool(Poolable& copy) {
    if (!ComponentManager::Instance) return;
    if (const auto* pool = ComponentManager::Instance->Pool(copy.PoolableKey()))
        _next = pool->size();
}

void ShapeCycle::ShowNext(engine::MeshRenderer* renderer) {
    if (!renderer || Shapes.size() < 2) return;
    // Wraps round: with 3 shapes, _next 4 shows Shapes[1].
    renderer->SetMesh(Shapes[_next % Shapes.size()]);
    ++_next;
}

}  // namespace game
