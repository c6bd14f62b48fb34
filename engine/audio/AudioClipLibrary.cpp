/*
 * Keeps clips in insertion order and finds names by a linear scan, which also guards additions.
 */
#include "engine/audio/AudioClipLibrary.h"

#include <stdexcept>

namespace engine {

const AudioClip& AudioClipLibrary::Add(std::unique_ptr<AudioClip> clip) {
    if (!clip) throw std::invalid_argument("null audio clip");
    // Tested before the push, so a refused clip leaves the library unchanged.
    if (Find(clip->Name())) throw std::invalid_argument("duplicate audio clip " + clip->Name());
    _clips.push_back(std::move(clip));
    return *_clips.back();
}

const AudioClip* AudioClipLibrary::Find(std::string_view name) const {
    for (const auto& c : _clips)
        if (c->Name() == name) return c.get();
    return nullptr;
}

}  // namespace engine
