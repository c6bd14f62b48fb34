// Readers that describe record payloads for traces; each is set by the module that owns the record.
#pragma once

#include "game/framework/Enums.h"

namespace game {

class MilestoneAsset;
class Collidable;
class Collectable;

struct PayloadText {
    static inline const char* (*MilestoneName)(const MilestoneAsset*) = nullptr;
    static inline Enums::CollidableType (*CollidableKind)(const Collidable*) = nullptr;
    static inline Enums::CollectableType (*CollectableKind)(const Collectable*) = nullptr;
};

}  // namespace game
