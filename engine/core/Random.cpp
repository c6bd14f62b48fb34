/*
 * Draws every random value from one static xorshift128+ state. Each draw advances it, so a replay
 * needs the same seed and also the same order of calls. Before Seed is called the state holds
 * fixed constants.
 */
#include "engine/core/Random.h"

namespace engine {

std::uint64_t Random::_seed = 0;
std::uint64_t Random::_state[2] = {0x9E3779B97F4A7C15ull, 0xD1B54A32D192ED03ull};

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::Seed(std::uint64_t seed) {
    _seed = seed;
    std::uint64_t x = seed;
    // SplitMix advances x, so the two words differ and cannot both be 0, a state xorshift would
    // never leave.
    _state[0] = SplitMix(x);
    _state[1] = SplitMix(x);
}

std::uint64_t Random::CurrentSeed() {
    return _seed;
}

std::uint32_t Random::NextUInt() {
    // xorshift128+
    std::uint64_t s1 = _state[0];
    const std::uint64_t s0 = _state[1];
    _state[0] = s0;
    s1 ^= s1 << 23;
    _state[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
    return static_cast<std::uint32_t>((_state[1] + s0) >> 32);
}

float Random::Value() {
    return static_cast<float>(NextUInt() / 4294967295.0);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Subtracting in 64 bits keeps a span wider than int from overflowing. For Range(3, 7) the
    // span is 4, and a draw of 10 gives 3 + 10 % 4 = 5.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(NextUInt() % span));
}

}  // namespace engine
