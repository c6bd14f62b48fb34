// The leafy scenery item: a pooled islet whose crown rustles and sheds leaves while it is out.
#pragma once

#include "game/framework/KeyedPoolable.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class Everfall : public KeyedPoolable {
public:
    // Designer-set: the leaves stirring in the crown and the ones drifting down from it.
    engine::ParticleSystem* TreeLeaves = nullptr;
    engine::ParticleSystem* FallingLeaves = nullptr;

    void OnCreate() override;
    void Activate() override;

private:
    void PlayLeaves();
};

}  // namespace game
