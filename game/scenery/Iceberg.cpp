#include "game/scenery/Iceberg.h"

#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "game/world/IRunCharacter.h"
#include "game/world/WorldManager.h"

namespace game {

void Iceberg::OnCreate() {
    KeyedPoolable::OnCreate();
    Shapes.StartAfterPool(*this);
    // The iceberg is one mesh; its first warning marker is the first child it takes.
    transform().ReserveChildren(2);
}

void Iceberg::Activate() {
    KeyedPoolable::Activate();
    Shapes.ShowNext(Renderer);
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
