// The shared seeded random source: one generator for the whole game, so a seed replays a run.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    static void Seed(std::uint64_t seed);
    static std::uint64_t CurrentSeed();
    // Uniform in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform in [min, max); min when max <= min.
    static int Range(int min, int max);
    // Uniform in [0, 1], both ends included.
    static float Value();
    static std::uint32_t NextUInt();

private:
    static std::uint64_t _seed;
    static std::uint64_t _state[2];
};

}  // namespace engine
