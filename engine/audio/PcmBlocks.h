// 16-bit PCM kept losslessly packed in short blocks that decode on their own: each channel (or, for
// stereo, mid and side when that is smaller) is a fixed polynomial prediction with Rice-coded
// residuals, so a clip takes about half its raw size and any stretch of it reads back exactly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class PcmBlocks {
public:
    // Frames in a block: small, so that a read which starts mid-block decodes little it throws
    // away.
    static constexpr int kBlockFrames = 256;

    PcmBlocks() = default;
    // Packs interleaved samples of 1 or 2 channels.
    static PcmBlocks Encode(const std::int16_t* pcm, int frames, int channels);

    int Frames() const { return _frames; }
    int Channels() const { return _channels; }
    int Blocks() const { return static_cast<int>(_offsets.size()); }
    // Frames in block b (the last may be shorter).
    int BlockFrames(int b) const;
    // The packed size in bytes, with the block index.
    std::size_t Bytes() const;
    // Block b's frames, interleaved, into out (room for kBlockFrames * Channels() samples).
    void DecodeBlock(int b, std::int16_t* out) const;

private:
    int _frames = 0;
    int _channels = 1;
    std::vector<std::uint8_t> _bits;
    std::vector<std::uint32_t> _offsets;
};

}  // namespace engine
