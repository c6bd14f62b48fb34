/*
 * Converts between clips and RIFF/WAVE files holding 16-bit PCM. Write builds the whole file in
 * memory, saves it under a temporary name and then has OutputPath put it in place. Read loads the
 * whole file and walks its chunks until it has seen a format chunk followed by sample data. Both
 * return false with a message in `error` on failure.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/core/OutputPath.h"

namespace engine {

namespace {

// Bytes are emitted by shifting, low byte first, so the file is little-endian whatever the host's
// byte order.
void Put16(std::vector<char>& b, std::uint16_t v) {
    b.push_back(static_cast<char>(v & 0xff));
    b.push_back(static_cast<char>(v >> 8));
}
void Put32(std::vector<char>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void PutTag(std::vector<char>& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}

std::uint32_t Get32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Get16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

bool WavFile::Write(const AudioClip& clip, const std::string& path, std::string& error) {
    const std::uint32_t channels = static_cast<std::uint32_t>(clip.Channels());
    const std::uint32_t rate = static_cast<std::uint32_t>(clip.SampleRate());
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(clip.SampleCount() * 2);
    std::vector<char> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own 8-byte tag and size, hence 36 and not 44: 192000 data bytes
    // give 192036.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, static_cast<std::uint16_t>(channels));
    Put32(out, rate);
    // Bytes per second, then bytes per frame: 48 kHz stereo gives 192000 and 4.
    Put32(out, rate * channels * 2);
    Put16(out, static_cast<std::uint16_t>(channels * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    // The clip keeps 16-bit samples already: they are written as they are.
    std::vector<std::int16_t> pcm(clip.SampleCount());
    clip.Read(0, clip.Frames(), false, pcm.data());
    for (std::int16_t s : pcm) Put16(out, static_cast<std::uint16_t>(s));
    // Written to a temporary name first, so a failed export never leaves a half file under the real
    // name.
    const std::string tmp = path + ".part";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) {
            error = "cannot write " + tmp + ": " + std::strerror(errno);
            return false;
        }
        f.write(out.data(), static_cast<std::streamsize>(out.size()));
        // Closed explicitly because buffered data may only fail to reach the disk at this point;
        // the check below then catches it.
        f.close();
        if (!f) {
            error = "cannot write " + tmp + ": " + std::strerror(errno);
            std::remove(tmp.c_str());
            return false;
        }
    }
    return OutputPath::Replace(tmp, path, error);
}

bool WavFile::Read(const std::string& path, int& channels, int& sampleRate,
                   std::vector<float>& samples, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = "cannot open " + path;
        return false;
    }
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(f)),
                                 std::istreambuf_iterator<char>());
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
        std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        error = path + ": not a WAV file";
        return false;
    }
    bool haveFormat = false;
    int bits = 0;
    std::size_t p = 12;
    while (p + 8 <= b.size()) {
        std::uint32_t size = Get32(&b[p + 4]);
        std::size_t body = p + 8;
        // A chunk that claims more bytes than the file holds ends the walk, so the reads below
        // stay inside the buffer.
        if (body + size > b.size()) break;
        if (std::memcmp(&b[p], "fmt ", 4) == 0 && size >= 16) {
            if (Get16(&b[body]) != 1) break;
            // The caller's channels and sampleRate change here even if the read fails later;
            // samples is touched only on success.
            channels = Get16(&b[body + 2]);
            sampleRate = static_cast<int>(Get32(&b[body + 4]));
            bits = Get16(&b[body + 14]);
            // Data is accepted only after this is set; a data chunk that comes before the format
            // is skipped like an unknown one.
            haveFormat = true;
        } else if (std::memcmp(&b[p], "data", 4) == 0 && haveFormat && bits == 16 && channels > 0) {
            // An odd trailing byte is dropped. Dividing by 32768 maps -32768 to exactly -1 and
            // 32767 to just under 1.
            samples.resize(size / 2);
            for (std::size_t i = 0; i < samples.size(); ++i)
                samples[i] =
                    static_cast<float>(static_cast<std::int16_t>(Get16(&b[body + 2 * i]))) /
                    32768.0f;
            return true;
        }
        // Chunks are padded to even length: a size of 5 advances by 6.
        p = body + size + (size & 1);
    }
    error = path + ": not a 16-bit PCM WAV file";
    return false;
}

}  // namespace engine
