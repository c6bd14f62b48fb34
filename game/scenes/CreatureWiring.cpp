/*
 * Forwards the warning and iceberg questions to the world manager; while none is assigned they
 * answer null and false.
 */
#include "game/scenes/CreatureWiring.h"

#include "game/world/WorldManager.h"

namespace game {

KeyedPoolable* RunWarningMarkers::AttachWarning(engine::Transform& target, float offset) {
    return World ? World->AttachWarning(target, offset) : nullptr;
}

bool RunIcebergWatch::IcebergOnScreen() const {
    return World && World->IcebergOnScreen();
}

}  // namespace game
