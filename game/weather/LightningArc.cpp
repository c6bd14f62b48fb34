/*
 * Runs the base class's creation step first, then searches for a renderer only if none is set.
 */
#include "game/weather/LightningArc.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void LightningArc::OnCreate() {
    KeyedPoolable::OnCreate();
    if (!Renderer) Renderer = gameObject().GetComponentInChildren<engine::MeshRenderer>();
}

}  // namespace game
