/*
 * Reads the sound, sound config, clip set and music records into one SoundData, checking names and
 * numbers on the way and reporting a bad one through Fail with its field. The Sound file comes
 * first because the configs and clip sets name pools by key, and those keys are looked up among
 * the pools already read. Clip and track names are checked against the lists of the synthesisers
 * that make them.
 */
#include "game/audio/SoundData.h"

#include <algorithm>
#include <tuple>

#include "engine/core/OutputPath.h"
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
    // The position Choice returns is used as an index into kGroupNames, so the list in braces must
    // hold the same names in the same order; a new group has to be added in both places.
    return std::string(kGroupNames[r.Choice(
        field, {kGroupNames[0], kGroupNames[1], kGroupNames[2], kGroupNames[3]})]);
}

// A name from the file, short enough for a one-line message.
std::string Quoted(const std::string& name) {
    return "\"" + engine::OutputPath::Shown(name, 40) + "\"";
}

// Hands the name back so that a caller can check and store it in one expression.
std::string CheckedEffect(const engine::RecordReader& r, std::string_view field, std::string name) {
    if (!KnownEffect(name)) r.Fail(field, "unknown sound clip " + Quoted(name));
    return name;
}

std::string Effect(const engine::RecordReader& r, std::string_view field, bool allowEmpty) {
    std::string name = r.String(field);
    // An empty name passes only where the caller allows it, as for a pool's Clip; otherwise it
    // goes through the same check as any other name.
    if (name.empty() && allowEmpty) return name;
    return CheckedEffect(r, field, std::move(name));
}

// Searches the pools held in `d` at this moment, so it must not be called before SoundPools is
// filled.
std::string PoolKey(const engine::RecordReader& r, std::string_view field, const SoundData& d) {
    std::string key = r.String(field);
    if (!d.HasPool(key)) r.Fail(field, "no sound pool has the key " + Quoted(key));
    return key;
}

SoundConfig ReadSoundConfig(const engine::RecordReader& r, const SoundData& d) {
    SoundConfig c;
    c.Name = r.RecordName();
    c.SoundKey = PoolKey(r, "SoundKey", d);
    c.HitAudioGroup.Name = Group(r, "HitAudioGroup");
    c.AudioGroup.Name = Group(r, "AudioGroup");
    c.TouchWaterSound.Name = Effect(r, "TouchWaterSound", false);
    c.EnterWaterSound.Name = Effect(r, "EnterWaterSound", false);
    c.ExitWaterSound.Name = Effect(r, "ExitWaterSound", false);
    c.HitSound.Name = Effect(r, "HitSound", false);
    c.GlideSound.Name = Effect(r, "GlideSound", false);
    c.WaterSlideSound.Name = Effect(r, "WaterSlideSound", false);
    c.HitVolume = r.Float("HitVolume", 0.0f, 1.0f);
    std::tie(c.SplashEnterMinVolume, c.SplashEnterMaxVolume) =
        r.FloatRange("SplashEnterMinVolume", "SplashEnterMaxVolume", 0.0f, 1.0f);
    std::tie(c.SplashMinVelocity, c.SplashMaxVelocity) =
        r.FloatRange("SplashMinVelocity", "SplashMaxVelocity", 0.0f, 1000.0f);
    // The splash and muffling volumes are lerped across these spans, so they must not be empty.
    if (!(c.SplashMaxVelocity > c.SplashMinVelocity))
        r.Fail("SplashMaxVelocity", "must be above SplashMinVelocity");
    // The two thresholds lie on opposite sides of zero: entering takes -1000 to 0, leaving takes 0
    // to 1000.
    c.EnterWaterSplashVelocity = r.Float("EnterWaterSplashVelocity", -1000.0f, 0.0f);
    c.ExitWaterSplashVelocity = r.Float("ExitWaterSplashVelocity", 0.0f, 1000.0f);
    std::tie(c.SlideMinVolume, c.SlideMaxVolume) =
        r.FloatRange("SlideMinVolume", "SlideMaxVolume", 0.0f, 1.0f);
    std::tie(c.SlideMinPitch, c.SlideMaxPitch) =
        r.FloatRange("SlideMinPitch", "SlideMaxPitch", 0.01f, 10.0f);
    c.MaxSlideVelocity = r.Float("MaxSlideVelocity", 0.01f, 1000.0f);
    c.GlideVolumeVelocity = r.Float("GlideVolumeVelocity", 0.0f, 1000.0f);
    std::tie(c.GlideMinVolume, c.GlideMaxVolume) =
        r.FloatRange("GlideMinVolume", "GlideMaxVolume", 0.0f, 1.0f);
    std::tie(c.WorldLowpassMinDepth, c.WorldLowpassMaxDepth) =
        r.FloatRange("WorldLowpassMinDepth", "WorldLowpassMaxDepth", 0.0f, 1000.0f);
    // Equal depths fail too: 2 and 2 would leave a span of zero width, while 0 and 2 pass.
    if (!(c.WorldLowpassMaxDepth > c.WorldLowpassMinDepth))
        r.Fail("WorldLowpassMaxDepth", "must be above WorldLowpassMinDepth");
    c.WorldLowpassFactor = r.Float("WorldLowpassFactor", 0.0f, 1.0f);
    return c;
}

bool EndsWith(std::string_view text, std::string_view end) {
    // The size test must come first: for a shorter text the subtraction would wrap round and
    // substr would throw.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The field's name decides how its value is read. "HitSoundKey" would be a pool key, "HitSounds" a
// list of clips and "HitSound" a single clip. A field that fits no other case is taken as a clip
// name, so a new kind of field needs its own branch before the last one.
SoundClipSet ReadClipSet(const engine::RecordReader& r, const SoundData& d) {
    SoundClipSet set;
    set.Name = r.RecordName();
    for (const std::string& field : r.FieldNames()) {
        if (field == "AudioGroup" || field == "MixerGroup") {
            // Both spellings fill the same member, so a record may use only one of them. The test
            // works because an empty group is refused below and so never counts as already set.
            if (!set.MixerGroup.empty()) r.Fail(field, "the record already names a mixer group");
            set.MixerGroup = Group(r, field);
            if (set.MixerGroup.empty()) r.Fail(field, "must name a mixer group");
        } else if (EndsWith(field, "SoundKey")) {
            set.SoundKeys.emplace_back(field, PoolKey(r, field, d));
        } else if (EndsWith(field, "Sounds")) {
            std::vector<std::string> names = r.StringArray(field);
            if (names.empty()) r.Fail(field, "needs at least one clip");
            // The index goes into the reported field, as in "HitSounds[1]", so the message points
            // at the bad entry. Each name is passed by copy, which leaves the list whole for the
            // move below.
            for (std::size_t i = 0; i < names.size(); ++i)
                CheckedEffect(r, field + "[" + std::to_string(i) + "]", names[i]);
            set.Clips.emplace_back(field, std::move(names));
        } else {
            // A single clip is stored as a list of one, so readers of Clips handle one shape.
            set.Clips.emplace_back(field, std::vector<std::string>{Effect(r, field, false)});
        }
    }
    return set;
}

SoundMakerRecord Maker(const engine::RecordReader& r) {
    SoundMakerRecord m;
    // Only emptiness is checked here, as the pools are not read yet; LoadSoundData matches the key
    // with a pool once they are.
    m.SoundKey = r.String("SoundKey");
    if (m.SoundKey.empty()) r.Fail("SoundKey", "must not be empty");
    m.MixerGroup = Group(r, "MixerGroup");
    return m;
}

}  // namespace

bool SoundData::HasPool(std::string_view key) const {
    return std::any_of(SoundPools.begin(), SoundPools.end(),
                       [key](const SoundPoolRecord& p) { return p.Key == key; });
}

SoundData LoadSoundData(const std::string& folder) {
    SoundData d;
    engine::DataFile::Read(folder, "Sound", [&](engine::DataFile& file) {
        engine::RecordReader root = file.Record();
        engine::RecordReader manager = root.Object("SoundManager");
        d.WorldLowpassMinFrequency = manager.Float("WorldLowpassMinFrequency", 10.0f, 22000.0f);
        d.WorldLowpassMaxFrequency = manager.Float("WorldLowpassMaxFrequency", 10.0f, 22000.0f);
        // Equal frequencies are allowed here, unlike the depth and splash velocity spans of a
        // sound config.
        if (d.WorldLowpassMaxFrequency < d.WorldLowpassMinFrequency)
            manager.Fail("WorldLowpassMaxFrequency", "must not be below WorldLowpassMinFrequency");
        d.MinRate = root.Object("TimeManager").Float("MinRate", 0.01f, 1.0f);
        d.SharedSoundMaker = Maker(root.Object("SharedSoundMaker"));
        // One record serves two readers: the maker's key and group, and the button's clip.
        engine::RecordReader ui = root.Object("UISounds");
        d.UISoundMaker = Maker(ui);
        d.ButtonClip = Effect(ui, "Button", false);
        for (const engine::RecordReader& p : root.Array("SoundPools")) {
            SoundPoolRecord s;
            s.Key = p.String("Key");
            if (s.Key.empty()) p.Fail("Key", "must not be empty");
            // The new pool is appended only at the end of the loop body, so it is compared with
            // earlier pools and never with itself. Unique keys let a key stand for exactly one
            // pool.
            for (const auto& other : d.SoundPools)
                if (other.Key == s.Key) p.Fail("Key", "pool " + Quoted(s.Key) + " is listed twice");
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
        // Runs after the pool loop because both makers were read before any pool was known.
        for (const SoundMakerRecord* m : {&d.SharedSoundMaker, &d.UISoundMaker}) {
            bool found =
                std::any_of(d.SoundPools.begin(), d.SoundPools.end(),
                            [&](const SoundPoolRecord& p) { return p.Key == m->SoundKey; });
            if (!found) root.Fail("SoundPools", "no pool for the maker key " + Quoted(m->SoundKey));
        }
    });
    engine::DataFile::Read(folder, "SoundConfig", [&](engine::DataFile& file) {
        for (const engine::RecordReader& r : file.Records())
            d.SoundConfigs.push_back(ReadSoundConfig(r, d));
    });
    engine::DataFile::Read(folder, "SoundClips", [&](engine::DataFile& file) {
        for (const engine::RecordReader& r : file.Records())
            d.ClipSets.push_back(ReadClipSet(r, d));
    });
    engine::DataFile::Read(folder, "Music", [&](engine::DataFile& file) {
        engine::RecordReader r = file.Record();
        MusicData& m = d.Music;
        // These limits for tempo and bars are the ones MusicSynth::GridInRange accepts; outside
        // them the synthesiser makes no track, so change both together.
        m.BPM = r.Float("BPM", 40.0f, 240.0f);
        m.Bars = r.Int("Bars", 1, 64);
        // Zero is valid and makes the Orchestrator cut to the new track instead of fading.
        m.TransitionDuration = r.Float("TransitionDuration", 0.0f, 30.0f);
        m.AudioGroup = Group(r, "AudioGroup");
        // Starts far below the lowest StartVelocity allowed, -1000, so the first track passes the
        // order test.
        float last = -1e30f;
        for (const engine::RecordReader& t : r.Array("AudioTracks")) {
            AudioTrackRecord a;
            a.Audio = t.String("Audio");
            if (!KnownTrack(a.Audio)) t.Fail("Audio", "unknown music track " + Quoted(a.Audio));
            a.StartVelocity = t.Float("StartVelocity", -1000.0f, 1000.0f);
            // Orchestrator::GetTargetTrack scans from the end and relies on this order. Equal
            // values pass: with starts of 0, 5 and 5 the last track is chosen from 5 upwards, and
            // the middle one is not reached.
            if (a.StartVelocity < last)
                t.Fail("StartVelocity", "tracks must be in order of increasing StartVelocity");
            last = a.StartVelocity;
            m.AudioTracks.push_back(std::move(a));
        }
        // The Orchestrator's update does nothing when its track list is empty, so an empty list is
        // refused at load.
        if (m.AudioTracks.empty()) r.Fail("AudioTracks", "needs at least one track");
    });
    return d;
}

}  // namespace game
