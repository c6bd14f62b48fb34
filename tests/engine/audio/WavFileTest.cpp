/*
 * Writes clips to WAV files in temporary folders and checks their size, format and samples after
 * reading them back. It also exports a small clip library and provokes failures: a repeated clip
 * name, a file standing in the folder's place, and a file that is not WAV.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/ExportAudio.h"
#include "engine/audio/WavFile.h"

using namespace engine;

namespace {
// Returns a path where nothing exists: leftovers are removed and no folder is made. The process id
// keeps test processes that run side by side apart.
std::filesystem::path TempDir(const char* name) {
    auto p = std::filesystem::temp_directory_path() /
             ("swellbound-wav-" + std::to_string(::getpid()) + name);
    std::filesystem::remove_all(p);
    return p;
}
}  // namespace

TEST(WavFile, RoundTripsSixteenBitStereo) {
    // The last two samples are out of range and must come back clamped, 2.0 as 1.0 and -3.0 as
    // -1.0.
    std::vector<float> s = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.25f, 2.0f, -3.0f};
    AudioClip clip("t", 2, s);
    auto dir = TempDir("rt");
    std::filesystem::create_directories(dir);
    std::string error;
    auto path = (dir / "t.wav").string();
    ASSERT_TRUE(WavFile::Write(clip, path, error)) << error;
    // A 44-byte header and two bytes a sample: 8 samples make 60 bytes.
    EXPECT_EQ(std::filesystem::file_size(path), 44u + s.size() * 2);
    int channels = 0, rate = 0;
    std::vector<float> back;
    ASSERT_TRUE(WavFile::Read(path, channels, rate, back, error)) << error;
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(rate, 48000);
    ASSERT_EQ(back.size(), s.size());
    // The tolerance of 1/16384 is two steps of a 16-bit sample.
    for (std::size_t i = 0; i < s.size(); ++i)
        EXPECT_NEAR(back[i], std::clamp(s[i], -1.0f, 1.0f), 1.0f / 16384) << i;
    std::filesystem::remove_all(dir);
}

TEST(WavFile, ExportWritesEveryClipAndReportsFailures) {
    AudioClipLibrary lib;
    lib.Add(std::make_unique<AudioClip>("a", 1, std::vector<float>(480, 0.1f)));
    lib.Add(std::make_unique<AudioClip>("b", 2, std::vector<float>(960, -0.1f)));
    EXPECT_THROW(lib.Add(std::make_unique<AudioClip>("a", 1, std::vector<float>(1, 0.0f))),
                 std::invalid_argument);
    // Neither level exists yet, so the export has to create the parent as well.
    auto dir = TempDir("ex") / "nested";
    std::string error;
    ASSERT_TRUE(ExportAudio(lib, dir.string(), error)) << error;
    EXPECT_TRUE(std::filesystem::exists(dir / "a.wav"));
    EXPECT_TRUE(std::filesystem::exists(dir / "b.wav"));
    EXPECT_FALSE(std::filesystem::exists(dir / "a.wav.part"));

    // A file where the folder should be: one clear error, no crash.
    auto blocked = TempDir("blk");
    { std::ofstream(blocked.string()) << "x"; }
    EXPECT_FALSE(ExportAudio(lib, blocked.string(), error));
    EXPECT_NE(error.find("cannot create folder"), std::string::npos) << error;

    int channels = 0, rate = 0;
    std::vector<float> samples;
    EXPECT_FALSE(WavFile::Read(blocked.string(), channels, rate, samples, error));
    EXPECT_NE(error.find("not a WAV file"), std::string::npos) << error;
    std::filesystem::remove(blocked);
    std::filesystem::remove_all(dir.parent_path());
}
