// Owns the clips made at start-up and finds them by name; clips live as long as the library.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioClipLibrary {
public:
    // Adds a clip; a second clip of the same name is refused (handed-out pointers never dangle).
    const AudioClip& Add(std::unique_ptr<AudioClip> clip);
    const AudioClip* Find(std::string_view name) const;
    const std::vector<std::unique_ptr<AudioClip>>& Clips() const { return _clips; }
    std::size_t Count() const { return _clips.size(); }

private:
    std::vector<std::unique_ptr<AudioClip>> _clips;
};

}  // namespace engine
