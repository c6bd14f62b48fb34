/*
 * Checks the game's own sound data and the clips synthesised from it, with no scene and no audio
 * device. Clips() loads the data folder and hands back the library, so each test that needs loaded
 * data goes through it first and can run alone. The bad-data test copies the sound files to a
 * temporary folder, damages one field at a time and reads the error text. The export test writes
 * the clips out as WAV files and reads them back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/WavFile.h"
#include "engine/data/DataError.h"
#include "game/audio/EffectSynth.h"
#include "game/audio/GameAudio.h"
#include "game/audio/MusicSynth.h"
#include "game/audio/SoundData.h"

namespace game::testing {

namespace {

namespace fs = std::filesystem;

struct Level {
    float peak = 0.0f;
    float rms = 0.0f;
    // Kept apart from the peak because std::max(peak, NaN) returns the old peak, so a NaN sample
    // would not show there.
    bool finite = true;
};

// Sums in double, since a float total over hundreds of thousands of samples would lose the small
// squares. A clip with no samples gives 0/0, a NaN level, and that fails the comparison with the
// lower limit.
Level Measure(const engine::AudioClip& c) {
    Level l;
    double sum = 0.0;
    for (float s : c.Samples()) {
        if (!std::isfinite(s)) l.finite = false;
        l.peak = std::max(l.peak, std::fabs(s));
        sum += static_cast<double>(s) * s;
    }
    l.rms = static_cast<float>(std::sqrt(sum / static_cast<double>(c.Samples().size())));
    return l;
}

// Loads on each call, so a test does not depend on another one having run before it.
const engine::AudioClipLibrary& Clips() {
    GameAudio::Load(SWELLBOUND_SOURCE_DATA_DIR);
    return GameAudio::Clips();
}

// The folder name is the same for each call with one name in a process. Removing it first keeps
// one case's damage from reaching the next.
fs::path TempData(const char* name) {
    fs::path dir =
        fs::temp_directory_path() / ("swellbound-sound-" + std::to_string(::getpid()) + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const char* file : {"Sound.json", "Music.json", "SoundConfig.json", "SoundClips.json"})
        fs::copy_file(fs::path(SWELLBOUND_SOURCE_DATA_DIR) / file, dir / file);
    return dir;
}

// The reading stream is a temporary that closes at the end of its statement, so the same file can
// then be opened for writing.
void Edit(const fs::path& file, const std::function<void(nlohmann::json&)>& edit) {
    nlohmann::json j;
    std::ifstream(file) >> j;
    edit(j);
    std::ofstream(file) << j.dump(2);
}

}  // namespace

TEST(GameAudio, EveryClipIsAudibleAndUnclipped) {
    const auto& clips = Clips();
    // The library has to hold the clips of both synthesisers: a name missing from it, or given by
    // both lists and stored once, breaks the sum.
    EXPECT_EQ(clips.Count(), EffectSynth::Names().size() + MusicSynth::Names().size());
    for (const auto& c : clips.Clips()) {
        Level l = Measure(*c);
        EXPECT_TRUE(l.finite) << c->Name();
        EXPECT_GT(l.peak, 0.3f) << c->Name();
        // Full scale is 1.0, so this leaves some headroom. The RMS limit below also turns down a
        // clip that is one loud click followed by near silence, which the peak alone would let
        // through.
        EXPECT_LE(l.peak, 0.96f) << c->Name();
        EXPECT_GT(l.rms, 0.02f) << c->Name();
        EXPECT_GT(c->Length(), 0.1f) << c->Name();
    }
}

TEST(GameAudio, LoopsJoinWithoutASeam) {
    for (const char* name : {"wave", "glide", "water_slide", "rain"}) {
        const engine::AudioClip* c = Clips().Find(name);
        ASSERT_NE(c, nullptr) << name;
        const int ch = c->Channels();
        // Samples of the channels are interleaved, so index i * ch is the first channel of frame
        // i; only that channel is compared.
        auto d = [c](int i) { return c->Sample(static_cast<std::size_t>(i)); };
        // The jump from the last frame back to the first is no bigger than the clip's usual steps.
        double typical = 0.0;
        for (int i = 1; i < c->Frames(); ++i) typical += std::fabs(d(i * ch) - d((i - 1) * ch));
        // A clip of n frames has n - 1 steps. With an average step of 0.01, for example, the seam
        // has to stay below 0.06.
        typical /= c->Frames() - 1;
        float seam = std::fabs(d(0) - d((c->Frames() - 1) * ch));
        EXPECT_LT(seam, 6.0 * typical) << name;
    }
}

TEST(GameAudio, ClipsAreTheSameOnEveryRun) {
    for (const char* name : {"raft_hit", "thunder_2", "rain"}) {
        // Two separate builds have to agree sample for sample, so a generator that carries random
        // state over from one call to the next would fail.
        auto a = EffectSynth::Make(name), b = EffectSynth::Make(name);
        ASSERT_TRUE(a && b) << name;
        EXPECT_EQ(a->Samples(), b->Samples()) << name;
    }
    EXPECT_EQ(EffectSynth::Make("no_such_clip"), nullptr);
    // The track name is a real one, so the null has to come from the numbers passed with it.
    EXPECT_EQ(MusicSynth::Make("music_calm", 10.0f, 8), nullptr);
}

TEST(GameAudio, MusicTracksShareTheGridAndRingOnForOneBar) {
    (void)Clips();  // loads the sound data when this test runs on its own
    const auto& d = GameAudio::Data().Music;
    // Four beats to the bar: at 120 BPM a bar lasts 2 seconds, and with 8 bars the clip has to
    // last 9 bars, 18 seconds. The extra bar lets one copy ring out under the next.
    float bar = 4.0f * 60.0f / d.BPM;
    for (const std::string& name : MusicSynth::Names()) {
        const engine::AudioClip* c = Clips().Find(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(c->Channels(), 2);
        EXPECT_NEAR(c->Length(), bar * static_cast<float>(d.Bars + 1), 1e-3f) << name;
        // The first bar starts at once (no fade-in), the very end is silent.
        float early = 0.0f;
        // 4800 frames are the first tenth of a second at 48 kHz; 2 * i picks the left side of the
        // stereo frames.
        for (int i = 0; i < 4800; ++i) early = std::max(early, std::fabs(c->Sample(2 * i)));
        EXPECT_GT(early, 0.02f) << name;
        EXPECT_LT(std::fabs(c->Samples().back()), 1e-3f) << name;
    }
}

TEST(GameAudio, EveryClipTheDesignerDataNamesExists) {
    (void)Clips();
    for (const char* file : {"SoundClips.json", "SoundConfig.json"}) {
        nlohmann::json j;
        std::ifstream(fs::path(SWELLBOUND_SOURCE_DATA_DIR) / file) >> j;
        int checked = 0;
        for (auto& [record, fields] : j.items())
            for (auto& [field, value] : fields.items()) {
                // Clip fields are known by the end of their names: HitSound and ThunderSounds are
                // checked, while SoundKey names a pool and is not. A new clip field needs one of
                // these endings to be covered here.
                bool clipField = field.ends_with("Sound") || field.ends_with("Sounds") ||
                                 field.ends_with("Audio") || field == "Clip";
                if (!clipField || field.ends_with("Key")) continue;
                std::vector<std::string> names;
                if (value.is_array())
                    for (auto& v : value) names.push_back(v.get<std::string>());
                else
                    names.push_back(value.get<std::string>());
                for (const auto& n : names) {
                    EXPECT_NE(GameAudio::Clip(n), nullptr)
                        << file << " " << record << "." << field << " = " << n;
                    ++checked;
                }
            }
        // If the fields were renamed so that none matched, the loops above would pass without
        // looking at anything; this count makes that fail.
        EXPECT_GT(checked, 5) << file;
    }
}

TEST(GameAudio, EveryMusicTrackCanBecomeTheTarget) {
    (void)Clips();
    nlohmann::json world;
    std::ifstream(fs::path(SWELLBOUND_SOURCE_DATA_DIR) / "WorldConfig.json") >> world;
    // at() throws when the field is missing, so the test fails instead of comparing with a made-up
    // limit.
    const float maxVelocity = world.at("MaxVelocity").get<float>();
    // The world's speed never passes MaxVelocity, so a track starting above it would never play.
    for (const auto& t : GameAudio::Data().Music.AudioTracks)
        EXPECT_LE(t.StartVelocity, maxVelocity) << t.Audio;
}

TEST(GameAudio, ExportWritesEveryClipAsSixteenBitWav) {
    fs::path out = fs::temp_directory_path() / ("swellbound-export-" + std::to_string(::getpid()));
    fs::remove_all(out);
    std::string error;
    ASSERT_TRUE(ExportAllAudio(SWELLBOUND_SOURCE_DATA_DIR, out.string(), error)) << error;
    for (const auto& c : Clips().Clips()) {
        int channels = 0, rate = 0;
        std::vector<float> samples;
        ASSERT_TRUE(engine::WavFile::Read((out / (c->Name() + ".wav")).string(), channels, rate,
                                          samples, error))
            << error;
        EXPECT_EQ(rate, c->SampleRate());
        EXPECT_EQ(channels, c->Channels());
        // Only rate, channels and count are compared, because sixteen-bit storage rounds the
        // sample values.
        EXPECT_EQ(samples.size(), c->Samples().size());
    }
    fs::remove_all(out);

    // A folder that cannot be read comes back as false with a text naming the file, and not as an
    // exception.
    EXPECT_FALSE(ExportAllAudio("/nonexistent-data-folder", out.string(), error));
    EXPECT_NE(error.find("Sound.json"), std::string::npos) << error;
}

TEST(GameAudio, BadSoundDataIsReportedByFileRecordAndField) {
    // One edit to one file, with a piece of text the error has to contain. That is often just the
    // field name, and the longer pieces also pin the record and the wording.
    struct Case {
        const char* file;
        std::function<void(nlohmann::json&)> edit;
        const char* expect;
    } cases[] = {
        {"Sound.json", [](nlohmann::json& j) { j["UISounds"]["Button"] = "ui_buton"; }, "Button"},
        {"Sound.json", [](nlohmann::json& j) { j["SoundPools"][0]["MixerGroup"] = "Wrld"; },
         "MixerGroup"},
        {"Sound.json",
         [](nlohmann::json& j) { j["SoundPools"][1]["Key"] = j["SoundPools"][0]["Key"]; }, "Key"},
        {"Sound.json", [](nlohmann::json& j) { j["SharedSoundMaker"]["SoundKey"] = "Nowhere"; },
         "SoundPools"},
        {"Sound.json",
         [](nlohmann::json& j) { j["SoundManager"].erase("WorldLowpassMinFrequency"); },
         "WorldLowpassMinFrequency"},
        {"Sound.json", [](nlohmann::json& j) { j["TimeManager"]["MinRate"] = 0; }, "MinRate"},
        {"Sound.json", [](nlohmann::json& j) { j["Extra"] = 1; }, "Extra"},
        {"Music.json", [](nlohmann::json& j) { j["BPM"] = 500; }, "BPM"},
        {"Music.json", [](nlohmann::json& j) { j["AudioTracks"][1]["StartVelocity"] = -5; },
         "StartVelocity"},
        {"Music.json", [](nlohmann::json& j) { j["AudioTracks"][0]["Audio"] = "music_jazz"; },
         "Audio"},
        {"Music.json", [](nlohmann::json& j) { j["AudioTracks"] = nlohmann::json::array(); },
         "AudioTracks"},
        {"SoundConfig.json", [](nlohmann::json& j) { j["Raft"]["SoundKey"] = "Nowhere"; },
         "Raft: SoundKey: no sound pool has the key \"Nowhere\""},
        {"SoundConfig.json", [](nlohmann::json& j) { j["Ghost"]["HitSound"] = "raft_hot"; },
         "Ghost: HitSound: unknown sound clip"},
        {"SoundConfig.json", [](nlohmann::json& j) { j["Raft"]["SlideMinPitch"] = 2; },
         "SlideMaxPitch: must not be below SlideMinPitch"},
        {"SoundConfig.json", [](nlohmann::json& j) { j["Raft"]["HitAudioGroup"] = "Wrld"; },
         "HitAudioGroup"},
        {"SoundClips.json", [](nlohmann::json& j) { j["Shark"]["GrowlSound"] = "shark_roar"; },
         "Shark: GrowlSound: unknown sound clip \"shark_roar\""},
        {"SoundClips.json",
         [](nlohmann::json& j) { j["Lightning"]["ThunderSounds"][1] = "thunder_9"; },
         "Lightning: ThunderSounds[1]"},
        {"SoundClips.json", [](nlohmann::json& j) { j["Lightning"]["SoundKey"] = "Thunder"; },
         "Lightning: SoundKey: no sound pool"},
        {"SoundClips.json", [](nlohmann::json& j) { j["Wave"]["WaveSoundKey"] = "Waves"; },
         "Wave: WaveSoundKey"},
        // A name as long as a file can hold comes back cut to a readable line.
        {"Sound.json",
         [](nlohmann::json& j) { j["UISounds"]["Button"] = std::string(1 << 20, 'x'); },
         "UISounds.Button: unknown sound clip \"xxx"},
    };
    for (const auto& c : cases) {
        fs::path dir = TempData("bad");
        Edit(dir / c.file, c.edit);
        // Only DataError is caught. Another exception type, such as a raw JSON error, escapes and
        // fails the test.
        try {
            LoadSoundData(dir.string());
            // Reached only when the load did not throw.
            ADD_FAILURE() << "accepted a bad " << c.file << " (" << c.expect << ")";
        } catch (const engine::DataError& e) {
            std::string line = e.what();
            EXPECT_NE(line.find(c.file), std::string::npos) << line;
            EXPECT_NE(line.find(c.expect), std::string::npos) << line;
            EXPECT_EQ(line.find('\n'), std::string::npos) << line;
            // The last case puts a name of 1048576 characters into the data, so the loader has to
            // shorten what it quotes to stay within this limit.
            EXPECT_LT(line.size(), 200u) << c.expect;
        }
        fs::remove_all(dir);
    }
}

}  // namespace game::testing
