// How a sound maker plays one clip: loop, volume, pitch, spatial blend and start offset.
#pragma once

namespace game {

struct SoundMakerOptions {
    bool Loop = false;
    float Volume = 1.0f;
    float Pitch = 1.0f;
    // 0: flat stereo; 1: fully positional.
    float SpatialBlend = 1.0f;
    // Start offset of a looping sound, in seconds.
    float Time = 0.0f;

    static const SoundMakerOptions Default;
    static const SoundMakerOptions UI;
};

inline const SoundMakerOptions SoundMakerOptions::Default{false, 1.0f, 1.0f, 1.0f, 0.0f};
inline const SoundMakerOptions SoundMakerOptions::UI{false, 1.0f, 1.0f, 0.0f, 0.0f};

}  // namespace game
