#include "app/RunStats.h"

#include <algorithm>

#include "app/JsonLine.h"
#include "engine/time/Time.h"
#include "game/framework/Events.h"
#include "game/world/WorldManager.h"

RunStats::RunStats() {
    _frameMicros.reserve(60 * 60 * 60);
}

void RunStats::OnFire(int eventName, const game::Payload& data) {
    std::size_t i = 0;
    while (i < _idCount && _ids[i] != eventName) ++i;
    if (i == _idCount) {
        if (_idCount == kMaxIds) return;
        _ids[_idCount++] = eventName;
    }
    ++_counts[i];
    if (eventName == game::Events::Game::Start || eventName == game::Events::Game::Retry) ++_runs;
    if (eventName == game::Events::Game::Defeat && data.Is<game::Enums::DefeatReason>()) {
        int reason = static_cast<int>(data.Get<game::Enums::DefeatReason>());
        if (reason >= 0 && reason < static_cast<int>(_defeats.size()))
            ++_defeats[static_cast<std::size_t>(reason)];
    }
}

void RunStats::AddFrameMicros(float micros) {
    if (_frameMicros.size() < _frameMicros.capacity()) _frameMicros.push_back(micros);
}

std::string RunStats::SummaryJson(std::uint64_t seed, long long allocationsNow,
                                  long long audioUnderruns) const {
    const game::WorldManager* world = game::WorldManager::Instance;
    std::vector<float> sorted = _frameMicros;
    std::sort(sorted.begin(), sorted.end());
    auto at = [&](double q) -> double {
        if (sorted.empty()) return 0.0;
        std::size_t i = static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1) + 0.5);
        return sorted[std::min(i, sorted.size() - 1)];
    };

    JsonLine j;
    j.Raw("{").Key("seed").Integer(static_cast<long long>(seed));
    j.Raw(",").Key("frames").Integer(static_cast<long long>(engine::Time::FrameCount()));
    j.Raw(",").Key("fixedSteps").Integer(static_cast<long long>(engine::Time::FixedStepCount()));
    j.Raw(",").Key("gameTime").Number(engine::Time::GameTime());
    j.Raw(",").Key("unscaledTime").Number(engine::Time::UnscaledTime());
    j.Raw(",").Key("gameState").String(world ? game::Enums::Name(world->GameState) : "Loading");
    j.Raw(",").Key("distanceMeters").Integer(world ? world->DistanceInMeters() : 0);
    j.Raw(",").Key("runs").Integer(_runs);
    j.Raw(",").Key("defeats").Raw("{");
    bool first = true;
    for (std::size_t r = 0; r < _defeats.size(); ++r) {
        if (_defeats[r] == 0) continue;
        if (!first) j.Raw(",");
        first = false;
        j.Key(game::Enums::Name(static_cast<game::Enums::DefeatReason>(r))).Integer(_defeats[r]);
    }
    j.Raw("}");
    j.Raw(",").Key("events").Raw("{");
    for (std::size_t i = 0; i < _idCount; ++i) {
        if (i) j.Raw(",");
        const char* name = game::Events::Name(_ids[i]);
        j.Key(name ? name : "Unknown").Integer(_counts[i]);
    }
    j.Raw("}");
    j.Raw(",").Key("allocationsAfterWarmup").Integer(_warm ? allocationsNow - _warmAllocations : 0);
    j.Raw(",").Key("audioUnderruns").Integer(audioUnderruns);
    j.Raw(",").Key("frameMicros").Raw("{").Key("median").Number(at(0.5));
    j.Raw(",").Key("p99").Number(at(0.99)).Raw(",").Key("max").Number(
        sorted.empty() ? 0.0 : sorted.back());
    j.Raw("}}");
    return j.Text();
}
