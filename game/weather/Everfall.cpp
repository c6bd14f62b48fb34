/*
 * Starts both leaf emitters when created and again at each activation, passing over one that is
 * not set.
 */
#include "game/weather/Everfall.h"

#include "engine/render/ParticleSystem.h"

namespace game {

void Everfall::OnCreate() {
    KeyedPoolable::OnCreate();
    PlayLeaves();
}

void Everfall::Activate() {
    PlayLeaves();
    KeyedPoolable::Activate();
}

void Everfall::PlayLeaves() {
    for (engine::ParticleSystem* p : {TreeLeaves, FallingLeaves})
        if (p) p->Play();
}

}  // namespace game
