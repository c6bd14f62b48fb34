// The milestone discovery sound: a horn swelling under a rising bell call, the sea washing in
// and a chord left ringing. Stereo, made by the synthesiser.
#pragma once

#include <memory>
#include <string>

namespace engine {
class AudioClip;
}

namespace game {

class DiscoverySynth {
public:
    static constexpr float Length = 3.6f;
    // The same samples on every call.
    static std::unique_ptr<engine::AudioClip> MilestoneDiscover(const std::string& name);
};

}  // namespace game
