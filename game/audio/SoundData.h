// The designer records of the game's sound: pools of sound objects, the makers, the mixer's
// low-pass range, slow motion, and the music (data/Sound.json, data/Music.json).
#pragma once

#include <string>
#include <vector>

namespace game {

// One pool of sound objects: its key and the audio source its prototype carries.
struct SoundPoolRecord {
    std::string Key;
    std::string Clip;  // preset clip ("" for none: the maker sets it)
    bool Loop = false;
    std::string MixerGroup;  // "" for none
    float SpatialBlend = 0.0f;
    float MinDistance = 1.0f;
    float MaxDistance = 500.0f;
    // Objects made and parked at scene start, so that play never has to make one.
    int Prewarm = 0;
};

struct SoundMakerRecord {
    std::string SoundKey;
    std::string MixerGroup;
};

struct AudioTrackRecord {
    std::string Audio;
    float StartVelocity = 0.0f;
};

struct MusicData {
    float BPM = 100.0f;
    int Bars = 8;
    float TransitionDuration = 2.0f;
    std::string AudioGroup = "Music";
    std::vector<AudioTrackRecord> AudioTracks;
};

struct SoundData {
    float WorldLowpassMinFrequency = 500.0f;
    float WorldLowpassMaxFrequency = 22000.0f;
    float MinRate = 0.2f;
    SoundMakerRecord SharedSoundMaker;
    SoundMakerRecord UISoundMaker;
    std::string ButtonClip;
    std::vector<SoundPoolRecord> SoundPools;
    MusicData Music;
};

// Reads data/Sound.json and data/Music.json from `folder`; throws engine::DataError (one line
// naming the file, record and field) on a missing file or a bad, missing or unknown field or clip
// name.
SoundData LoadSoundData(const std::string& folder);

}  // namespace game
