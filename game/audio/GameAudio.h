// The game's sound at start-up: makes every clip, registers the sound pools' prototypes, builds the
// sound objects of the game scene, and writes the clips out for listening.
#pragma once

#include <string>
#include <string_view>

#include "game/audio/SoundData.h"

namespace engine {
class AudioClip;
class AudioClipLibrary;
class AudioMixer;
class AudioMixerGroup;
class Scene;
}  // namespace engine

namespace game {

class IRunCharacter;

class GameAudio {
public:
    // Makes every effect and music track (in parallel; the result is the same on every run).
    static void BuildClips(const MusicData& music, engine::AudioClipLibrary& library);

    // When the clips are made: before Load returns, or on a worker thread while the game starts
    // (effects first, then the music; a clip plays silently until it is there, and WaitForClips
    // waits for them all).
    enum class Music { Now, InBackground };
    // Reads the sound records from `dataFolder` and makes the clips once for the whole process;
    // throws engine::DataError on bad data. Clips stay valid until the process ends.
    static void Load(const std::string& dataFolder, Music music = Music::Now);
    static bool Loaded();
    // Returns once every clip is made (at once when they were made in Load). A run starts only
    // after this: its music must not begin silent.
    static void WaitForClips();
    static const SoundData& Data();
    static const engine::AudioClipLibrary& Clips();
    // Null for a name no recipe makes.
    static const engine::AudioClip* Clip(std::string_view name);
    // The group of the mixer a record names ("" gives null: no group).
    static const engine::AudioMixerGroup* Group(engine::AudioMixer& mixer, std::string_view name);

    // Registers one "Prototypes" template per sound pool (before the ComponentManager is made).
    static void RegisterPrototypes();
    // The SoundManager with its two makers, the TimeManager and the music Orchestrator following
    // the raft; then Prewarm.
    static void AddToScene(engine::Scene& scene, engine::AudioMixer& mixer,
                           const IRunCharacter* character);
    // Makes and parks each pool's Prewarm objects (needs the ComponentManager).
    static void Prewarm();
};

// `swellbound --export-audio DIR`: every clip and track as a 16-bit 48 kHz WAV file. Reads the
// music records from `dataFolder`. False with a one-line `error` on bad data or an unwritable
// folder.
bool ExportAllAudio(const std::string& dataFolder, const std::string& dir, std::string& error);

}  // namespace game
