#include "engine/audio/PcmBlocks.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <stdexcept>

namespace engine {

namespace {

constexpr int kMaxOrder = 3;
constexpr int kMaxRice = 22;
// A quotient this long is cut short and the value follows in full: a lone click in a quiet block
// costs a few dozen bits, never thousands.
constexpr int kEscape = 24;
constexpr int kEscapeBits = 26;
// Warm-up samples of a side channel need 17 bits.
constexpr int kWarmBits = 18;
// Block header: verbatim, and mid/side for stereo.
constexpr std::uint8_t kVerbatim = 1;
constexpr std::uint8_t kMidSide = 2;
// The reader loads whole words up to 15 bytes past what it has used: the stream ends in as many
// spare bytes.
constexpr std::size_t kPad = 16;

std::uint32_t Zigzag(std::int32_t v) {
    return (static_cast<std::uint32_t>(v) << 1) ^ static_cast<std::uint32_t>(v >> 31);
}
std::int32_t Unzigzag(std::uint32_t u) {
    return static_cast<std::int32_t>(u >> 1) ^ -static_cast<std::int32_t>(u & 1);
}

// The fixed predictors of orders 0 to 3: each residual is the signal's order-th difference.
template <int Order>
std::int32_t PredictAt(const std::int32_t* x, int i) {
    if constexpr (Order == 1) return x[i - 1];
    if constexpr (Order == 2) return 2 * x[i - 1] - x[i - 2];
    if constexpr (Order == 3) return 3 * x[i - 1] - 3 * x[i - 2] + x[i - 3];
    return 0;
}
std::int32_t Predict(const std::int32_t* x, int i, int order) {
    switch (order) {
        case 1:
            return PredictAt<1>(x, i);
        case 2:
            return PredictAt<2>(x, i);
        case 3:
            return PredictAt<3>(x, i);
        default:
            return 0;
    }
}

class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : _out(out) {}
    void Put(std::uint32_t value, int bits) {
        _acc |= static_cast<std::uint64_t>(value & ((1ull << bits) - 1)) << _used;
        _used += bits;
        while (_used >= 8) {
            _out.push_back(static_cast<std::uint8_t>(_acc));
            _acc >>= 8;
            _used -= 8;
        }
    }
    void Unary(int ones) {
        for (; ones >= 16; ones -= 16) Put(0xffff, 16);
        Put((1u << ones) - 1, ones + 1);  // ones, then the closing zero
    }
    void Align() {
        if (_used > 0) Put(0, 8 - _used);
    }

private:
    std::vector<std::uint8_t>& _out;
    std::uint64_t _acc = 0;
    int _used = 0;
};

class BitReader {
public:
    explicit BitReader(const std::uint8_t* p) : _p(p) {}
    std::uint32_t Get(int bits) {
        Refill();
        const std::uint32_t v = static_cast<std::uint32_t>(_acc & ((1ull << bits) - 1));
        _acc >>= bits;
        _have -= bits;
        return v;
    }
    // One Rice-coded value of parameter k: the quotient in ones up to a zero, then k low bits;
    // or, after kEscape ones, the value in full. One refill covers either.
    std::uint32_t Rice(int k) {
        Refill();
        const int q = std::countr_one(_acc);
        if (q >= kEscape) {
            _acc >>= kEscape;
            _have -= kEscape;
            return Get(kEscapeBits);
        }
        _acc >>= q + 1;
        const std::uint32_t low = static_cast<std::uint32_t>(_acc) & ((1u << k) - 1);
        _acc >>= k;
        _have -= q + 1 + k;
        return (static_cast<std::uint32_t>(q) << k) | low;
    }

private:
    // At least 57 bits in hand: the spare bytes at the stream's end keep a whole word in bounds.
    void Refill() {
        if (_have >= 57) return;
        std::uint64_t w;
        std::memcpy(&w, _p, sizeof w);
        _acc |= w << _have;
        const int bytes = (63 - _have) >> 3;
        _p += bytes;
        _have += bytes * 8;
    }
    const std::uint8_t* _p;
    std::uint64_t _acc = 0;
    int _have = 0;
};

struct ChannelPlan {
    int order = 0;
    int k = 0;
    std::uint64_t bits = 0;
};

// The cheapest predictor order and Rice parameter for one channel of a block, from one pass that
// sums the folded residuals of every order: with a sum S over m values, parameter k takes close
// to m * (k + 1) + S / 2^k bits.
ChannelPlan Plan(const std::int32_t* x, int n) {
    std::array<std::uint64_t, kMaxOrder + 1> sum{};
    for (int i = 0; i < n; ++i) {
        const std::int32_t d0 = x[i];
        sum[0] += Zigzag(d0);
        if (i < 1) continue;
        const std::int32_t d1 = d0 - x[i - 1];
        sum[1] += Zigzag(d1);
        if (i < 2) continue;
        const std::int32_t d2 = d1 - (x[i - 1] - x[i - 2]);
        sum[2] += Zigzag(d2);
        if (i < 3) continue;
        sum[3] += Zigzag(d2 - (x[i - 1] - 2 * x[i - 2] + x[i - 3]));
    }
    ChannelPlan best;
    best.bits = ~0ull;
    for (int order = 0; order <= std::min(kMaxOrder, n); ++order) {
        const std::uint64_t m = static_cast<std::uint64_t>(n - order);
        const std::uint64_t total = sum[static_cast<std::size_t>(order)];
        const int guess = m > 0 && total > m ? std::bit_width(total / m) - 1 : 0;
        for (int k = std::max(0, guess - 1); k <= std::min(kMaxRice, guess + 1); ++k) {
            const std::uint64_t bits = 2 + 5 + static_cast<std::uint64_t>(order) * kWarmBits +
                                       m * static_cast<std::uint64_t>(k + 1) + (total >> k);
            if (bits < best.bits) best = {order, k, bits};
        }
    }
    return best;
}

void PutChannel(BitWriter& w, const std::int32_t* x, int n, const ChannelPlan& plan) {
    w.Put(static_cast<std::uint32_t>(plan.order), 2);
    w.Put(static_cast<std::uint32_t>(plan.k), 5);
    for (int i = 0; i < plan.order; ++i) w.Put(Zigzag(x[i]), kWarmBits);
    for (int i = plan.order; i < n; ++i) {
        const std::uint32_t u = Zigzag(x[i] - Predict(x, i, plan.order));
        const std::uint32_t q = u >> plan.k;
        if (q < kEscape) {
            w.Unary(static_cast<int>(q));
            if (plan.k > 0) w.Put(u, plan.k);
        } else {
            w.Put((1u << kEscape) - 1, kEscape);
            w.Put(u, kEscapeBits);
        }
    }
}

template <int Order>
void GetResiduals(BitReader& r, std::int32_t* x, int n, int k) {
    for (int i = Order; i < n; ++i) x[i] = PredictAt<Order>(x, i) + Unzigzag(r.Rice(k));
}

void GetChannel(BitReader& r, std::int32_t* x, int n) {
    const int order = static_cast<int>(r.Get(2));
    const int k = static_cast<int>(r.Get(5));
    for (int i = 0; i < order && i < n; ++i) x[i] = Unzigzag(r.Get(kWarmBits));
    switch (order) {
        case 0:
            GetResiduals<0>(r, x, n, k);
            break;
        case 1:
            GetResiduals<1>(r, x, n, k);
            break;
        case 2:
            GetResiduals<2>(r, x, n, k);
            break;
        default:
            GetResiduals<3>(r, x, n, k);
            break;
    }
}

}  // namespace

int PcmBlocks::BlockFrames(int b) const {
    return std::min(kBlockFrames, _frames - b * kBlockFrames);
}

std::size_t PcmBlocks::Bytes() const {
    return _bits.size() + _offsets.size() * sizeof(std::uint32_t);
}

PcmBlocks PcmBlocks::Encode(const std::int16_t* pcm, int frames, int channels) {
    if (channels != 1 && channels != 2)
        throw std::invalid_argument("pcm blocks need 1 or 2 channels");
    PcmBlocks out;
    out._frames = std::max(0, frames);
    out._channels = channels;
    const int blocks = (out._frames + kBlockFrames - 1) / kBlockFrames;
    out._offsets.reserve(static_cast<std::size_t>(blocks));
    // A first guess at the packed size, so that the stream grows once or twice, not block by block.
    out._bits.reserve(static_cast<std::size_t>(out._frames) * static_cast<std::size_t>(channels) +
                      kPad);
    std::array<std::array<std::int32_t, kBlockFrames>, 4> x{};
    BitWriter w(out._bits);
    for (int b = 0; b < blocks; ++b) {
        out._offsets.push_back(static_cast<std::uint32_t>(out._bits.size()));
        const int n = out.BlockFrames(b);
        const std::int16_t* src = pcm + static_cast<std::ptrdiff_t>(b) * kBlockFrames *
                                            static_cast<std::ptrdiff_t>(channels);
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c)
                x[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)] = src[i * channels + c];
        std::uint8_t mode = 0;
        ChannelPlan plans[2];
        std::uint64_t bits = 8;
        for (int c = 0; c < channels; ++c) {
            plans[c] = Plan(x[static_cast<std::size_t>(c)].data(), n);
            bits += plans[c].bits;
        }
        if (channels == 2) {
            for (int i = 0; i < n; ++i) {
                const std::int32_t l = x[0][static_cast<std::size_t>(i)];
                const std::int32_t r = x[1][static_cast<std::size_t>(i)];
                x[2][static_cast<std::size_t>(i)] = (l + r) >> 1;
                x[3][static_cast<std::size_t>(i)] = l - r;
            }
            const ChannelPlan mid = Plan(x[2].data(), n);
            const ChannelPlan side = Plan(x[3].data(), n);
            if (8 + mid.bits + side.bits < bits) {
                mode = kMidSide;
                plans[0] = mid;
                plans[1] = side;
                bits = 8 + mid.bits + side.bits;
            }
        }
        if (bits >= static_cast<std::uint64_t>(8 + 16 * n * channels)) {
            // Noise packs no smaller than it is: kept as it stands.
            w.Put(kVerbatim, 8);
            for (int i = 0; i < n * channels; ++i) w.Put(static_cast<std::uint16_t>(src[i]), 16);
            continue;
        }
        w.Put(mode, 8);
        const std::size_t first = mode == kMidSide ? 2 : 0;
        for (int c = 0; c < channels; ++c)
            PutChannel(w, x[first + static_cast<std::size_t>(c)].data(), n, plans[c]);
        w.Align();
    }
    for (std::size_t i = 0; i < kPad; ++i) out._bits.push_back(0);
    out._bits.shrink_to_fit();
    return out;
}

void PcmBlocks::DecodeBlock(int b, std::int16_t* out) const {
    const int n = BlockFrames(b);
    BitReader r(_bits.data() + _offsets[static_cast<std::size_t>(b)]);
    const std::uint32_t mode = r.Get(8);
    if (mode & kVerbatim) {
        for (int i = 0; i < n * _channels; ++i)
            out[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(r.Get(16)));
        return;
    }
    std::array<std::array<std::int32_t, kBlockFrames>, 2> x;
    for (int c = 0; c < _channels; ++c) GetChannel(r, x[static_cast<std::size_t>(c)].data(), n);
    if (_channels == 1) {
        for (int i = 0; i < n; ++i)
            out[i] = static_cast<std::int16_t>(x[0][static_cast<std::size_t>(i)]);
        return;
    }
    for (int i = 0; i < n; ++i) {
        std::int32_t a = x[0][static_cast<std::size_t>(i)], s = x[1][static_cast<std::size_t>(i)];
        if (mode & kMidSide) {
            // Mid dropped the low bit of l + r, which the side's low bit gives back.
            const std::int32_t sum = (a << 1) | (s & 1);
            a = (sum + s) >> 1;
            s = (sum - s) >> 1;
        }
        out[2 * i] = static_cast<std::int16_t>(a);
        out[2 * i + 1] = static_cast<std::int16_t>(s);
    }
}

}  // namespace engine
