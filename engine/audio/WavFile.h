// Writes and reads 16-bit PCM WAV files (the export for listening and checks).
#pragma once

#include <string>
#include <vector>

namespace engine {

class AudioClip;

class WavFile {
public:
    // Writes the clip as 16-bit PCM at its own rate; samples beyond [-1, 1] are clamped.
    static bool Write(const AudioClip& clip, const std::string& path, std::string& error);
    // Reads a 16-bit PCM file into floats (interleaved); false with `error` on anything else.
    static bool Read(const std::string& path, int& channels, int& sampleRate,
                     std::vector<float>& samples, std::string& error);
};

}  // namespace engine
