// One bus of the mixer (master, music, interface, world): a name and its index in the mixer.
#pragma once

#include <string>

namespace engine {

class AudioMixer;

class AudioMixerGroup {
public:
    AudioMixerGroup(AudioMixer& mixer, std::string name, int index)
        : _mixer(&mixer), _name(std::move(name)), _index(index) {}

    const std::string& Name() const { return _name; }
    int Index() const { return _index; }
    AudioMixer& Mixer() const { return *_mixer; }

private:
    AudioMixer* _mixer;
    std::string _name;
    int _index;
};

}  // namespace engine
