// A scene object that is parked and handed out again instead of being destroyed.
#pragma once

#include <vector>

#include "game/framework/BaseComponent.h"
#include "game/framework/PoolableType.h"

namespace game {

class Poolable : public BaseComponent {
public:
    Poolable();

    virtual int PoolableKey() { return static_cast<int>(PoolableType); }

    bool PoolImmediate = false;
    game::PoolableType PoolableType = game::PoolableType::None;

    bool Pooled() const { return _pooled; }
    void SetPooled(bool pooled) { _pooled = pooled; }

    void OnCreate() override;
    void OnFirstFrame() override;
    void Activate() override;
    void Deactivate() override;

protected:
    std::vector<BaseComponent*> _components;
    std::vector<Poolable*> _poolableComponents;

private:
    bool _pooled = false;
};

}  // namespace game
