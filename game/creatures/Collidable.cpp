/*
 * Judges how near the raft came to this object. Each fixed step passes the raft's position to
 * Judge, which keeps the smallest distance seen and, once the object reaches its trigger x, fires
 * the avoided and close-call events on the global bus. Each event goes out at most once until
 * Reset clears its flag.
 */
#include "game/creatures/Collidable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/framework/EventManager.h"
#include "game/world/IRunCharacter.h"
#include "game/world/IRunMilestones.h"
#include "game/world/WorldManager.h"

namespace game {

void Collidable::OnCreate() {
    Collider = gameObject().GetComponent<engine::Collider>();
    BaseComponent::OnCreate();
    // The object's own bus is made now, not at the raft's first touch in the middle of a run.
    LocalEventManager();
}

void Collidable::Reset() {
    BaseComponent::Reset();
    // These values describe one approach; left over, they would let an earlier pass decide the
    // next one.
    MinDistance = NoApproach;
    WasCloseCall = false;
    DidFireAvoided = false;
    MinDistanceDelta = {};
}

void Collidable::OnFixedStep() {
    const WorldManager* world = WorldManager::Instance;
    if (!world || !world->Character) return;
    const bool milestone = world->Milestones && world->Milestones->CurrentMilestone();
    if (milestone && !CollideDuringMilestone) return;
    if (!FireAvoided && !CheckCloseCall) return;
    // A skipped step also leaves MinDistance alone, so only a living raft's approach is measured.
    if (world->Character->RunCharacterState() != Enums::CharacterState::Alive) return;
    Judge(world->Character->RunCharacterPosition());
}

void Collidable::Judge(const engine::Vector3& characterPosition) {
    const engine::Vector3 closest =
        Collider ? Collider->ClosestPointOnBounds(characterPosition) : transform().Position();
    const engine::Vector3 delta = characterPosition - closest;
    const float distance = delta.Magnitude();
    if (distance < MinDistance) {
        MinDistance = distance;
        MinDistanceDelta = delta;
    }
    // The minimum is updated before this return, so the whole approach counts and not just the
    // moment of passing.
    if (transform().Position().x > CloseCallTriggerPosition) return;
    if (FireAvoided && !DidFireAvoided) {
        DidFireAvoided = true;
        EventManager::Global()->Fire(Events::Collidable::Avoided,
                                     Payload(static_cast<const Collidable*>(this)));
    }
    // With a CloseCallDistance of 1.5, a nearest approach of 1.2 or exactly 1.5 fires and 1.6 does
    // not.
    if (CheckCloseCall && MinDistance <= CloseCallDistance && CloseCallDistance > 0.0f &&
        !WasCloseCall) {
        WasCloseCall = true;
        EventManager::Global()->Fire(Events::Collidable::CloseCall, Payload(CollidableType));
    }
}

}  // namespace game
