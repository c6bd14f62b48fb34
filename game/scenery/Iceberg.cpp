#include "game/scenery/Iceberg.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "game/world/IRunCharacter.h"
#include "game/world/WorldManager.h"

namespace game {

void Iceberg::Activate() {
    KeyedPoolable::Activate();
    if (Renderer && Shapes.size() > 1)
        Renderer->SetMesh(Shapes[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(Shapes.size())))]);
}

void Iceberg::OnFixedStep() {
    // Without a raft there is no run to lose, and nothing to sink for.
    const WorldManager* world = WorldManager::Instance;
    if (!world || !world->Character ||
        world->Character->RunCharacterState() == Enums::CharacterState::Alive)
        return;
    transform().SetLocalPosition(transform().LocalPosition() +
                                 SinkVelocity * engine::Time::FixedDeltaTime());
}

}  // namespace game
