/*
 * Runs one particle effect and times it in game time. Play, which Burst also ends in, notes
 * StartTime; OnUpdate calls Deactivate once ParticleDuration has passed, and that empties the
 * system and parks the object. A looping play is not timed, so it lasts until something else
 * deactivates it.
 */
#include "game/framework/ParticleAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace game {

void ParticleAnimator::OnCreate() {
    if (!Particles) Particles = gameObject().GetComponent<engine::ParticleSystem>();
    KeyedPoolable::OnCreate();
}

float ParticleAnimator::ParticleDuration() const {
    if (Duration > 0.0f) return Duration;
    return Particles ? Particles->Main.Duration : Duration;
}

float ParticleAnimator::Play(bool loop) {
    if (Particles) {
        Particles->Stop();
        Particles->Play();
    }
    Loop = loop;
    StartTime = engine::Time::GameTime();
    Played = true;
    return ParticleDuration();
}

float ParticleAnimator::Burst(int particles) {
    Bursts[0].MinCount = particles;
    Bursts[0].MaxCount = particles;
    if (Particles) Particles->Emission.SetBursts(Bursts.data(), static_cast<int>(Bursts.size()));
    return Play(false);
}

// Leaves Played set, so a stopped one-shot still goes back to its pool when its time is over.
void ParticleAnimator::Stop() {
    if (Particles) Particles->Stop();
}

void ParticleAnimator::OnUpdate() {
    if (!Played || Loop) return;
    if (engine::Time::GameTime() > StartTime + static_cast<double>(ParticleDuration())) {
        // Cleared so that the object, once reused, is not timed by its previous play.
        Played = false;
        Deactivate();
    }
}

void ParticleAnimator::Deactivate() {
    if (Particles) {
        if (Particles->IsPlaying()) Particles->Stop();
        if (Particles->ParticleCount() > 0) Particles->Clear();
    }
    KeyedPoolable::Deactivate();
}

}  // namespace game
