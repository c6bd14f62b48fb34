// Where a creature gets the warning marker it carries on a first encounter.
#pragma once

namespace engine {
class Transform;
}

namespace game {

class KeyedPoolable;

class IWarningMarkers {
public:
    virtual ~IWarningMarkers() = default;
    // A marker taken from its pool, `offset` above the target, travelling with it.
    virtual KeyedPoolable* AttachWarning(engine::Transform& target, float offset) = 0;
};

}  // namespace game
