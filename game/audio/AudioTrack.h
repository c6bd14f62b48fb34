// One music track and the raft velocity from which it is the target.
#pragma once

namespace engine {
class AudioClip;
}

namespace game {

struct AudioTrack {
    const engine::AudioClip* Audio = nullptr;
    float StartVelocity = 0.0f;
};

}  // namespace game
