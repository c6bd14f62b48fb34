#include "game/framework/RealTime.h"

#include <memory>
#include <vector>

#include "engine/time/Time.h"

namespace game {

namespace {

class RealTimeWait final : public CustomEnumerator {
public:
    void Begin(float seconds) {
        _seconds = seconds;
        Reset();
    }

    void Reset() override {
        CustomEnumerator::Reset();
        _started = false;
    }

    bool Step() override {
        CustomEnumerator::Step();
        const double now = engine::Time::RealTimeSinceStartup();
        if (!_started) {
            _started = true;
            _startTime = now;
        }
        const double elapsed = now - _startTime;
        CurrentTime = static_cast<float>(elapsed);
        if (static_cast<double>(_seconds) > elapsed) return true;
        SetIsRunning(false);
        return false;
    }

private:
    float _seconds = 0.0f;
    double _startTime = 0.0;
    bool _started = false;
};

constexpr std::size_t kInitialPool = 16;

std::vector<std::unique_ptr<RealTimeWait>>& Pool() {
    static std::vector<std::unique_ptr<RealTimeWait>> pool = [] {
        std::vector<std::unique_ptr<RealTimeWait>> p;
        p.reserve(kInitialPool);
        for (std::size_t i = 0; i < kInitialPool; ++i)
            p.push_back(std::make_unique<RealTimeWait>());
        return p;
    }();
    return pool;
}

}  // namespace

CustomEnumerator& RealTime::Wait(float seconds) {
    auto& pool = Pool();
    for (auto& wait : pool) {
        if (!wait->IsRunning() || wait->IsExpired()) {
            wait->Begin(seconds);
            return *wait;
        }
    }
    // More waits at once than ever before: the pool grows, once.
    pool.push_back(std::make_unique<RealTimeWait>());
    pool.back()->Begin(seconds);
    return *pool.back();
}

std::size_t RealTime::PoolSize() {
    return Pool().size();
}

}  // namespace game
