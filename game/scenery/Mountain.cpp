/*
 * Gives a pooled mountain a new size, heading and shape on each activation, then hands it to the
 * world manager, if there is one, for tracking.
 */
#include "game/scenery/Mountain.h"

#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/WorldManager.h"

namespace game {

void Mountain::OnCreate() {
    KeyedPoolable::OnCreate();
    Shapes.StartAfterPool(*this);
}

void Mountain::Activate() {
    using engine::Random;
    // Each axis is drawn on its own, so proportions vary as well as size.
    const float x = Random::Range(MinScale.x, MaxScale.x);
    const float y = Random::Range(MinScale.y, MaxScale.y);
    const float z = Random::Range(MinScale.z, MaxScale.z);
    transform().SetLocalScale({x, y, z});
    transform().SetLocalRotation(
        engine::Quaternion::Euler(0.0f, Random::Range(0.0f, 360.0f), 0.0f));
    Shapes.ShowNext(Renderer);
    if (WorldManager::Instance) WorldManager::Instance->TrackObject(this);
    KeyedPoolable::Activate();
}

}  // namespace game
