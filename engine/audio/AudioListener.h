// Marks the object whose position and orientation positional sounds are heard from (the game
// camera).
#pragma once

#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    ~AudioListener() override;
    // The most recently enabled listener, or null.
    static AudioListener* Current();

    void OnEnabled() override;
    void OnDisabled() override;

private:
    static AudioListener* _current;
};

}  // namespace engine
