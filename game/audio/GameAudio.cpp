#include "game/audio/GameAudio.h"

#include <atomic>
#include <exception>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ExportAudio.h"
#include "engine/audio/Synth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Memory.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/ThreadPriority.h"
#include "engine/data/DataError.h"
#include "game/audio/EffectSynth.h"
#include "game/audio/MusicSynth.h"
#include "game/audio/Orchestrator.h"
#include "game/audio/Sound.h"
#include "game/audio/SoundManager.h"
#include "game/audio/UISounds.h"
#include "game/framework/ComponentManager.h"
#include "game/framework/PoolableKeyFactory.h"
#include "game/framework/TimeManager.h"

namespace game {

namespace {

struct LoadedAudio {
    SoundData data;
    engine::AudioClipLibrary clips;
    // Fills the music clips when they are made in the background.
    std::thread musicWorker;
    ~LoadedAudio() {
        if (musicWorker.joinable()) musicWorker.join();
    }
};

// Makes the effects in parallel and adds them to the library in the fixed order of the recipes.
void BuildEffects(engine::AudioClipLibrary& library) {
    std::vector<std::future<std::unique_ptr<engine::AudioClip>>> jobs;
    for (const std::string& name : EffectSynth::Names())
        jobs.push_back(std::async(std::launch::async, [name] { return EffectSynth::Make(name); }));
    for (auto& job : jobs) library.Add(job.get());
}

void CheckMusicGrid(const MusicData& music) {
    if (!MusicSynth::GridInRange(music.BPM, music.Bars))
        throw engine::DataError(
            "data/Music.json: BPM or Bars out of range for the music synthesiser");
}

// Makes the music tracks one after the other (a worker beside the running game: one track's
// working buffers at a time keep the memory peak low) and fills their clips; what other threads
// freed (the effects' heaps, the game's start) goes back before each track.
void FillMusicInTurn(const MusicData& music, const std::vector<engine::AudioClip*>& clips) {
    for (engine::AudioClip* clip : clips) {
        engine::Memory::ReleaseFreed();
        clip->Fill(MusicSynth::MakeSamples(clip->Name(), music.BPM, music.Bars));
    }
}

// Makes every music track in parallel and fills the clips made for them, in recipe order.
void FillMusic(const MusicData& music, const std::vector<engine::AudioClip*>& clips) {
    std::vector<std::future<std::vector<float>>> jobs;
    for (const engine::AudioClip* clip : clips)
        jobs.push_back(std::async(std::launch::async, [name = clip->Name(), &music] {
            return MusicSynth::MakeSamples(name, music.BPM, music.Bars);
        }));
    for (std::size_t i = 0; i < clips.size(); ++i) clips[i]->Fill(jobs[i].get());
}

std::unique_ptr<LoadedAudio>& State() {
    static std::unique_ptr<LoadedAudio> state;
    return state;
}

// A clip for every effect, still empty, in recipe order (the channel count comes with the samples).
std::vector<std::unique_ptr<engine::AudioClip>> EmptyEffectClips() {
    std::vector<std::unique_ptr<engine::AudioClip>> clips;
    for (const std::string& name : EffectSynth::Names())
        clips.push_back(
            std::make_unique<engine::AudioClip>(name, 1, static_cast<int>(engine::Synth::Rate)));
    return clips;
}

// Makes the effects for the clips made for them, a few at a time and in the background: each
// effect being made holds its working buffers, and all of them at once would raise the memory peak.
void FillEffects(const std::vector<engine::AudioClip*>& clips) {
    constexpr int kWorkers = 3;
    std::atomic<std::size_t> next{0};
    std::mutex failureLock;
    std::exception_ptr failure;
    const auto work = [&] {
        engine::ThreadPriority::Background();
        for (std::size_t i = next++; i < clips.size(); i = next++) {
            try {
                clips[i]->Fill(std::move(*EffectSynth::Make(clips[i]->Name())));
            } catch (...) {
                std::lock_guard<std::mutex> lock(failureLock);
                if (!failure) failure = std::current_exception();
            }
        }
    };
    std::vector<std::thread> workers;
    for (int k = 0; k < kWorkers; ++k) workers.emplace_back(work);
    for (std::thread& w : workers) w.join();
    if (failure) std::rethrow_exception(failure);
}

// A clip for every music track, still empty, in recipe order.
std::vector<std::unique_ptr<engine::AudioClip>> EmptyMusicClips() {
    std::vector<std::unique_ptr<engine::AudioClip>> clips;
    for (const std::string& name : MusicSynth::Names())
        clips.push_back(std::make_unique<engine::AudioClip>(name, 2, MusicSynth::StoreRate));
    return clips;
}

std::vector<engine::AudioClip*> Pointers(
    const std::vector<std::unique_ptr<engine::AudioClip>>& clips) {
    std::vector<engine::AudioClip*> out;
    for (const auto& c : clips) out.push_back(c.get());
    return out;
}

}  // namespace

void GameAudio::BuildClips(const MusicData& music, engine::AudioClipLibrary& library) {
    CheckMusicGrid(music);
    auto musicClips = EmptyMusicClips();
    // The tracks take longest: they are made beside the effects.
    struct Worker {
        std::thread thread;
        ~Worker() {
            if (thread.joinable()) thread.join();
        }
    } worker{std::thread([&music, clips = Pointers(musicClips)] { FillMusic(music, clips); })};
    BuildEffects(library);
    worker.thread.join();
    for (auto& clip : musicClips) library.Add(std::move(clip));
}

void GameAudio::Load(const std::string& dataFolder, Music music) {
    auto state = std::make_unique<LoadedAudio>();
    state->data = LoadSoundData(dataFolder);
    if (State()) {
        // Clips already handed out must stay valid: keep them when the music grid is unchanged.
        const MusicData& old = State()->data.Music;
        if (old.BPM == state->data.Music.BPM && old.Bars == state->data.Music.Bars) {
            State()->data = std::move(state->data);
            return;
        }
        throw engine::DataError(
            "data/Music.json: the music grid cannot change while the game runs");
    }
    if (music == Music::Now) {
        BuildClips(state->data.Music, state->clips);
    } else {
        CheckMusicGrid(state->data.Music);
        auto effectClips = EmptyEffectClips();
        auto musicClips = EmptyMusicClips();
        // The clips belong to the state, which joins the worker before it goes; the worker keeps
        // its own copy of the grid.
        state->musicWorker = std::thread([grid = state->data.Music, effects = Pointers(effectClips),
                                          music = Pointers(musicClips)] {
            // The game runs meanwhile: its frames come first.
            engine::ThreadPriority::Background();
            FillEffects(effects);
            FillMusicInTurn(grid, music);
        });
        for (auto& clip : effectClips) state->clips.Add(std::move(clip));
        for (auto& clip : musicClips) state->clips.Add(std::move(clip));
    }
    State() = std::move(state);
}

void GameAudio::WaitForClips() {
    if (State() && State()->musicWorker.joinable()) State()->musicWorker.join();
}

bool GameAudio::Loaded() {
    return State() != nullptr;
}

const SoundData& GameAudio::Data() {
    if (!State()) throw std::logic_error("GameAudio::Load has not run");
    return State()->data;
}

const engine::AudioClipLibrary& GameAudio::Clips() {
    if (!State()) throw std::logic_error("GameAudio::Load has not run");
    return State()->clips;
}

const engine::AudioClip* GameAudio::Clip(std::string_view name) {
    return State() ? State()->clips.Find(name) : nullptr;
}

const engine::AudioMixerGroup* GameAudio::Group(engine::AudioMixer& mixer, std::string_view name) {
    return name.empty() ? nullptr : mixer.FindGroup(name);
}

void GameAudio::RegisterPrototypes() {
    for (const SoundPoolRecord& pool : Data().SoundPools) {
        engine::Templates::Register(
            ComponentManager::PrototypeFolder, pool.Key, [pool](engine::GameObject& o) {
                o.AddComponentWith<engine::AudioSource>([&](engine::AudioSource& a) {
                    a.Clip = GameAudio::Clip(pool.Clip);
                    a.Loop = pool.Loop;
                    a.SpatialBlend = pool.SpatialBlend;
                    a.MinDistance = pool.MinDistance;
                    a.MaxDistance = pool.MaxDistance;
                    if (engine::AudioMixer* mixer = engine::AudioMixer::Current())
                        a.OutputAudioMixerGroup = GameAudio::Group(*mixer, pool.MixerGroup);
                });
                o.AddComponentWith<Sound>([&](Sound& s) {
                    s.PoolableType = PoolableType::Keyed;
                    s.SetUniqueKey(pool.Key);
                });
            });
    }
}

void GameAudio::AddToScene(engine::Scene& scene, engine::AudioMixer& mixer,
                           const IRunCharacter* character) {
    const SoundData& d = Data();
    engine::GameObject& root = scene.CreateObject("SoundManager");
    engine::GameObject& shared = root.CreateChild("SharedSoundMaker");
    SoundMaker& sharedMaker = shared.AddComponentWith<SoundMaker>([&](SoundMaker& m) {
        m.SoundKey = d.SharedSoundMaker.SoundKey;
        m.MixerGroup = Group(mixer, d.SharedSoundMaker.MixerGroup);
    });
    engine::GameObject& ui = root.CreateChild("UISounds");
    UISounds& uiMaker = ui.AddComponentWith<UISounds>([&](UISounds& m) {
        m.SoundKey = d.UISoundMaker.SoundKey;
        m.MixerGroup = Group(mixer, d.UISoundMaker.MixerGroup);
        m.Button = Clip(d.ButtonClip);
    });
    root.AddComponentWith<SoundManager>([&](SoundManager& m) {
        m.SharedSoundMaker = &sharedMaker;
        m.UISoundMaker = &uiMaker;
        m.GameMixer = &mixer;
        m.WorldLowpassMinFrequency = d.WorldLowpassMinFrequency;
        m.WorldLowpassMaxFrequency = d.WorldLowpassMaxFrequency;
    });
    scene.CreateObject("TimeManager").AddComponentWith<TimeManager>([&](TimeManager& t) {
        t.MinRate = d.MinRate;
        t.GameMixer = &mixer;
    });
    scene.CreateObject("Orchestrator").AddComponentWith<Orchestrator>([&](Orchestrator& o) {
        o.AudioGroup = Group(mixer, d.Music.AudioGroup);
        o.BPM = d.Music.BPM;
        o.Bars = static_cast<float>(d.Music.Bars);
        o.TransitionDuration = d.Music.TransitionDuration;
        o.Character = character;
        for (const AudioTrackRecord& t : d.Music.AudioTracks)
            o.AudioTracks.push_back({Clip(t.Audio), t.StartVelocity});
    });
    Prewarm();
}

void GameAudio::Prewarm() {
    if (!ComponentManager::Instance) return;
    std::vector<Sound*> taken;
    for (const SoundPoolRecord& pool : Data().SoundPools) {
        taken.clear();
        int key = PoolableKeyFactory::Get(pool.Key);
        for (int i = 0; i < pool.Prewarm; ++i)
            taken.push_back(ComponentManager::Instance->GetPooledComponent<Sound>(key));
        for (Sound* s : taken) s->Deactivate();
    }
}

bool ExportAllAudio(const std::string& dataFolder, const std::string& dir, std::string& error) {
    try {
        SoundData data = LoadSoundData(dataFolder);
        engine::AudioClipLibrary clips;
        GameAudio::BuildClips(data.Music, clips);
        return engine::ExportAudio(clips, dir, error);
    } catch (const engine::DataError& e) {
        error = e.what();
        return false;
    }
}

}  // namespace game
