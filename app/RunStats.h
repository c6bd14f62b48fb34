// Counts what happened in a session and measures frame times, for the summary written at exit.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "app/TimingSpread.h"
#include "game/framework/Payload.h"

class RunStats {
public:
    static constexpr std::size_t kMaxIds = 96;

    void OnFire(int eventName, const game::Payload& data);
    void AddFrameMicros(float micros);
    // The renderer's share of a windowed frame (drawing and presenting).
    void AddRenderMicros(float micros);
    void AddTriangles(int triangles) { _triangles += triangles; }
    // Called after the first frame: the time since the program started is kept.
    void MarkFirstFrame();
    void MarkWarm(long long allocations) {
        _warmAllocations = allocations;
        _warm = true;
    }
    bool Warm() const { return _warm; }

    // The summary as one JSON object.
    std::string SummaryJson(std::uint64_t seed, long long allocationsNow,
                            long long audioUnderruns) const;

private:
    std::array<int, kMaxIds> _ids{};
    std::array<long long, kMaxIds> _counts{};
    std::size_t _idCount = 0;
    std::array<long long, 9> _defeats{};
    long long _runs = 0;
    TimingSpread _frameMicros;
    TimingSpread _renderMicros;
    long long _triangles = 0;
    double _firstFrameMillis = -1.0;
    long long _warmAllocations = 0;
    bool _warm = false;
};
