// The music tracks: one chord progression at one tempo and bar grid, arranged from calm to driving.
// Each track holds `bars` bars of music and one more bar in which its notes and echoes ring out.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
}

namespace game {

class MusicSynth {
public:
    // The tracks are made at the synthesiser's rate and kept at half of it: the arrangement's
    // weight is far below a quarter of the synthesiser's rate, so half the memory holds it (the
    // mixer reads the clips back through a windowed sinc).
    static constexpr int StoreRate = 24000;

    // Arrangement intensity of each track name, from calm to driving.
    static const std::vector<std::string>& Names();
    // Null for an unknown name or a tempo or bar count out of range.
    static std::unique_ptr<engine::AudioClip> Make(const std::string& name, float bpm, int bars);
    // The interleaved stereo samples, at StoreRate, Make puts in its clip; empty when Make gives
    // null.
    static std::vector<float> MakeSamples(const std::string& name, float bpm, int bars);
    // Whether the synthesiser can arrange this tempo and bar count.
    static bool GridInRange(float bpm, int bars);
};

}  // namespace game
