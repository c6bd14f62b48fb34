#include "game/audio/SoundData.h"

#include <algorithm>

#include "engine/data/DataFile.h"
#include "game/audio/EffectSynth.h"
#include "game/audio/MusicSynth.h"

namespace game {

namespace {

const std::string_view kGroupNames[] = {"", "Music", "UI", "World"};

bool KnownEffect(const std::string& name) {
    const auto& n = EffectSynth::Names();
    return std::find(n.begin(), n.end(), name) != n.end();
}
bool KnownTrack(const std::string& name) {
    const auto& n = MusicSynth::Names();
    return std::find(n.begin(), n.end(), name) != n.end();
}

std::string Group(const engine::RecordReader& r, std::string_view field) {
    return std::string(kGroupNames[r.Choice(
        field, {kGroupNames[0], kGroupNames[1], kGroupNames[2], kGroupNames[3]})]);
}

std::string Effect(const engine::RecordReader& r, std::string_view field, bool allowEmpty) {
    std::string name = r.String(field);
    if (name.empty() && allowEmpty) return name;
    if (!KnownEffect(name)) r.Fail(field, "unknown sound clip \"" + name + "\"");
    return name;
}

SoundMakerRecord Maker(const engine::RecordReader& r) {
    SoundMakerRecord m;
    m.SoundKey = r.String("SoundKey");
    if (m.SoundKey.empty()) r.Fail("SoundKey", "must not be empty");
    m.MixerGroup = Group(r, "MixerGroup");
    return m;
}

}  // namespace

SoundData LoadSoundData(const std::string& folder) {
    SoundData d;
    engine::DataFile::Read(folder, "Sound", [&](engine::DataFile& file) {
        engine::RecordReader root = file.Record();
        engine::RecordReader manager = root.Object("SoundManager");
        d.WorldLowpassMinFrequency = manager.Float("WorldLowpassMinFrequency", 10.0f, 22000.0f);
        d.WorldLowpassMaxFrequency = manager.Float("WorldLowpassMaxFrequency", 10.0f, 22000.0f);
        if (d.WorldLowpassMaxFrequency < d.WorldLowpassMinFrequency)
            manager.Fail("WorldLowpassMaxFrequency", "must not be below WorldLowpassMinFrequency");
        d.MinRate = root.Object("TimeManager").Float("MinRate", 0.01f, 1.0f);
        d.SharedSoundMaker = Maker(root.Object("SharedSoundMaker"));
        engine::RecordReader ui = root.Object("UISounds");
        d.UISoundMaker = Maker(ui);
        d.ButtonClip = Effect(ui, "Button", false);
        for (const engine::RecordReader& p : root.Array("SoundPools")) {
            SoundPoolRecord s;
            s.Key = p.String("Key");
            if (s.Key.empty()) p.Fail("Key", "must not be empty");
            for (const auto& other : d.SoundPools)
                if (other.Key == s.Key) p.Fail("Key", "pool \"" + s.Key + "\" is listed twice");
            s.Clip = Effect(p, "Clip", true);
            s.Loop = p.Bool("Loop");
            s.MixerGroup = Group(p, "MixerGroup");
            s.SpatialBlend = p.Float("SpatialBlend", 0.0f, 1.0f);
            s.MinDistance = p.Float("MinDistance", 0.01f, 10000.0f);
            s.MaxDistance = p.Float("MaxDistance", 0.01f, 100000.0f);
            if (s.MaxDistance < s.MinDistance)
                p.Fail("MaxDistance", "must not be below MinDistance");
            s.Prewarm = p.Int("Prewarm", 0, 64);
            d.SoundPools.push_back(std::move(s));
        }
        for (const SoundMakerRecord* m : {&d.SharedSoundMaker, &d.UISoundMaker}) {
            bool found =
                std::any_of(d.SoundPools.begin(), d.SoundPools.end(),
                            [&](const SoundPoolRecord& p) { return p.Key == m->SoundKey; });
            if (!found)
                root.Fail("SoundPools", "no pool for the maker key \"" + m->SoundKey + "\"");
        }
    });
    engine::DataFile::Read(folder, "Music", [&](engine::DataFile& file) {
        engine::RecordReader r = file.Record();
        MusicData& m = d.Music;
        m.BPM = r.Float("BPM", 40.0f, 240.0f);
        m.Bars = r.Int("Bars", 1, 64);
        m.TransitionDuration = r.Float("TransitionDuration", 0.0f, 30.0f);
        m.AudioGroup = Group(r, "AudioGroup");
        float last = -1e30f;
        for (const engine::RecordReader& t : r.Array("AudioTracks")) {
            AudioTrackRecord a;
            a.Audio = t.String("Audio");
            if (!KnownTrack(a.Audio)) t.Fail("Audio", "unknown music track \"" + a.Audio + "\"");
            a.StartVelocity = t.Float("StartVelocity", -1000.0f, 1000.0f);
            if (a.StartVelocity < last)
                t.Fail("StartVelocity", "tracks must be in order of increasing StartVelocity");
            last = a.StartVelocity;
            m.AudioTracks.push_back(std::move(a));
        }
        if (m.AudioTracks.empty()) r.Fail("AudioTracks", "needs at least one track");
    });
    return d;
}

}  // namespace game
