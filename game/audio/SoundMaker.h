// Plays clips through pooled sound objects: takes a free Sound of its key, routes, places and
// starts it.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Vector3.h"
#include "game/audio/SoundMakerOptions.h"
#include "game/framework/BaseComponent.h"

namespace engine {
class AudioClip;
class AudioMixerGroup;
}  // namespace engine

namespace game {

class Sound;

class SoundMaker : public BaseComponent {
public:
    // Designer-set: the pool key of the sound objects, and the group used when a caller names none.
    std::string SoundKey;
    const engine::AudioMixerGroup* MixerGroup = nullptr;
    // Kept: the sound this maker is looping, if any.
    Sound* Loop = nullptr;

    // With the Default options at the maker's own position.
    virtual Sound* Play(const engine::AudioClip* audio,
                        const engine::AudioMixerGroup* mixerGroup = nullptr,
                        std::string_view key = {});
    // At the maker's own position.
    virtual Sound* Play(const engine::AudioClip* audio, const SoundMakerOptions& options,
                        const engine::AudioMixerGroup* mixerGroup = nullptr,
                        std::string_view key = {});
    // Null, taking nothing from the pool, when audio is absent.
    virtual Sound* Play(const engine::AudioClip* audio, const engine::Vector3& position,
                        const SoundMakerOptions& options,
                        const engine::AudioMixerGroup* mixerGroup = nullptr,
                        std::string_view key = {});
    // Stops the held loop, if any, and forgets it.
    virtual void Stop();

    // A pooled sound of the key, or of SoundKey when the key is empty.
    Sound* GetSound(std::string_view key = {});
};

}  // namespace game
