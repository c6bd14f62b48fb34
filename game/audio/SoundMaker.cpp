/*
 * Takes a sound object from the pool, sets up its audio source, places it and starts the clip. The
 * shorter Play overloads fill in defaults and end in the one that takes a position, which does the
 * work. Loop remembers the latest looping sound so that Stop can end it.
 */
#include "game/audio/SoundMaker.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "game/audio/Sound.h"
#include "game/framework/ComponentManager.h"
#include "game/framework/PoolableKeyFactory.h"

namespace game {

Sound* SoundMaker::Play(const engine::AudioClip* audio, const engine::AudioMixerGroup* mixerGroup,
                        std::string_view key) {
    return Play(audio, SoundMakerOptions::Default, mixerGroup, key);
}

Sound* SoundMaker::Play(const engine::AudioClip* audio, const SoundMakerOptions& options,
                        const engine::AudioMixerGroup* mixerGroup, std::string_view key) {
    return Play(audio, transform().Position(), options, mixerGroup, key);
}

Sound* SoundMaker::Play(const engine::AudioClip* audio, const engine::Vector3& position,
                        const SoundMakerOptions& options, const engine::AudioMixerGroup* mixerGroup,
                        std::string_view key) {
    if (!audio) return nullptr;
    Sound* sound = GetSound(key);
    engine::AudioSource* source = sound->Audio();
    // Each setting is written on every call, since a pooled source may still carry the values of
    // its last use.
    source->SetOutputAudioMixerGroup(mixerGroup ? mixerGroup : MixerGroup);
    source->SetPitch(options.Pitch);
    source->SetVolume(options.Volume);
    source->SetSpatialBlend(options.SpatialBlend);
    sound->transform().SetLocalPosition(position);
    source->SetTime(options.Time);
    source->SetLoop(false);
    if (options.Loop) {
        // A one-shot leaves Loop as it was.
        Loop = sound;
        sound->Loop(audio);
    } else {
        sound->Play(audio, 0.0f);
    }
    return sound;
}

void SoundMaker::Stop() {
    if (!Loop) return;
    Loop->Stop();
    // Forgotten at once, so that a second Stop does nothing.
    Loop = nullptr;
}

Sound* SoundMaker::GetSound(std::string_view key) {
    int poolKey = PoolableKeyFactory::Get(key.empty() ? std::string_view(SoundKey) : key);
    // Throws instead of returning null, because Play uses the result without a check.
    if (!ComponentManager::Instance)
        throw std::runtime_error(ComponentManager::FailureText(poolKey));
    return ComponentManager::Instance->GetPooledComponent<Sound>(poolKey);
}

}  // namespace game
