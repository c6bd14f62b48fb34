// The designer records of the game's sound: pools of sound objects, the makers, the mixer's
// low-pass range, slow motion, the music, the bodies' water sounds and the creatures' clips
// (data/Sound.json, Music.json, SoundConfig.json, SoundClips.json).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class AudioClip;
class AudioMixerGroup;
}  // namespace engine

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

// A clip by its name in the data, and the clip once bound.
struct SoundClipRef {
    std::string Name;
    const engine::AudioClip* Clip = nullptr;
};

// A mixer group by its name in the data ("" for none), and the group once bound.
struct MixerGroupRef {
    std::string Name;
    const engine::AudioMixerGroup* Group = nullptr;
};

// How one floating body sounds in the water (a record of data/SoundConfig.json).
struct SoundConfig {
    std::string Name;
    std::string SoundKey;
    MixerGroupRef HitAudioGroup;
    MixerGroupRef AudioGroup;
    SoundClipRef TouchWaterSound;
    SoundClipRef EnterWaterSound;
    SoundClipRef ExitWaterSound;
    SoundClipRef HitSound;
    SoundClipRef GlideSound;
    SoundClipRef WaterSlideSound;
    float HitVolume = 1.0f;
    float SplashEnterMinVolume = 0.0f;
    float SplashEnterMaxVolume = 1.0f;
    float SplashMinVelocity = 0.0f;
    float SplashMaxVelocity = 1.0f;
    float EnterWaterSplashVelocity = 0.0f;
    float ExitWaterSplashVelocity = 0.0f;
    float SlideMinVolume = 0.0f;
    float SlideMaxVolume = 1.0f;
    float SlideMinPitch = 1.0f;
    float SlideMaxPitch = 1.0f;
    float MaxSlideVelocity = 1.0f;
    float GlideVolumeVelocity = 1.0f;
    float GlideMinVolume = 0.0f;
    float GlideMaxVolume = 1.0f;
    float WorldLowpassMinDepth = 0.0f;
    float WorldLowpassMaxDepth = 1.0f;
    float WorldLowpassFactor = 0.0f;
};

// The clips one kind of creature plays and where it plays them (a record of
// data/SoundClips.json): each field names a clip, a list of clips, a pool key (…SoundKey) or a
// mixer group (AudioGroup, MixerGroup).
struct SoundClipSet {
    std::string Name;
    std::vector<std::pair<std::string, std::vector<std::string>>> Clips;  // field, clip names
    std::vector<std::pair<std::string, std::string>> SoundKeys;           // field, pool key
    std::string MixerGroup;                                               // "" for none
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
    std::vector<SoundConfig> SoundConfigs;
    std::vector<SoundClipSet> ClipSets;

    // True when a pool of this key is listed.
    bool HasPool(std::string_view key) const;
};

// Reads the four sound files from `folder`; throws engine::DataError (one line naming the file,
// record and field) on a missing file, a bad, missing or unknown field, or a clip name, pool key
// or mixer group that nothing provides.
SoundData LoadSoundData(const std::string& folder);

}  // namespace game
