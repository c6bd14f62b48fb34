// A bird or a fish the raft picks up; what it is, for everyone who counts the collections.
#pragma once

#include "game/framework/BaseComponent.h"
#include "game/framework/Enums.h"

namespace game {

class Collectable : public BaseComponent {
public:
    // Designer-set.
    Enums::CollectableType CollectableType = Enums::CollectableType::Bird;
};

}  // namespace game
