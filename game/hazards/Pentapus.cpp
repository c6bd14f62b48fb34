/*
 * Holds the creature at its wave's current height plus an offset on each fixed step, leaving x and
 * z alone. FollowWave makes the link and Deactivate cuts it; the wave is not owned, so it has to
 * stay alive in between.
 */
#include "game/hazards/Pentapus.h"

#include "engine/core/Transform.h"
#include "game/hazards/AttackReaction.h"
#include "game/ocean/WaveData.h"

namespace game {

void Pentapus::FollowWave(const WaveData* wave, float offset) {
    Wave = wave;
    Offset = offset;
}

void Pentapus::OnFixedStep() {
    if (!Wave || Pooled()) return;
    engine::Vector3 p = transform().LocalPosition();
    p.y = Wave->WaveDimension.y + Offset;
    transform().SetLocalPosition(p);
}

void Pentapus::Deactivate() {
    // Cleared before the base class parks the object, so that a pooled pentapus keeps no pointer
    // to its old wave.
    Wave = nullptr;
    KeyedPoolable::Deactivate();
}

void Pentapus::SubscribeEvents() {
    KeyedPoolable::SubscribeEvents();
    LocalEventManager()->Subscribe(this, EventTypes);
}

void Pentapus::OnEvent(int eventName, const Payload&) {
    if (eventName == Events::Collidable::Collided)
        PlayAttackReaction(Animator, AttackParameter, AttackSound, AudioGroup,
                           transform().LocalPosition());
}

}  // namespace game
