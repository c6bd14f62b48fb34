/*
 * Gathers a session's event counts, frame timings and triangle totals while it runs, then writes
 * them as one JSON object. The frame loop feeds the timings and the event bus feeds OnFire.
 * SummaryJson adds what it reads at that moment from the engine clock and the world, so it belongs
 * at the end of the run.
 */
#include "app/RunStats.h"

#include <chrono>

#include "app/JsonLine.h"
#include "engine/time/Time.h"
#include "game/framework/Events.h"
#include "game/world/WorldManager.h"

namespace {
// Taken while the program's statics are set up, as close to its launch as this code can see.
const std::chrono::steady_clock::time_point gLaunch = std::chrono::steady_clock::now();

// Median, p99 and max of a set of timings, as one JSON object.
void WriteSpread(JsonLine& j, const char* key, const TimingSpread& values) {
    j.Key(key).Raw("{").Key("median").Number(values.Quantile(0.5));
    j.Raw(",").Key("p99").Number(values.Quantile(0.99)).Raw(",").Key("max").Number(values.Max());
    j.Raw("}");
}
}  // namespace

// The session calls this only when it has a window, so a headless run adds no render timings.
void RunStats::AddRenderMicros(float micros) {
    _renderMicros.Add(micros);
}

void RunStats::MarkFirstFrame() {
    // Called after each frame, but only the first call sets the time; a negative value means no
    // frame has finished yet.
    if (_firstFrameMillis >= 0.0) return;
    _firstFrameMillis =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - gLaunch)
            .count();
}

void RunStats::OnFire(int eventName, const game::Payload& data) {
    // Ids and counts share an index. A linear search finds the event's slot, and an id not met
    // before takes the next free one.
    std::size_t i = 0;
    while (i < _idCount && _ids[i] != eventName) ++i;
    if (i == _idCount) {
        // A full table takes no new ids, while those already in it keep counting.
        if (_idCount == kMaxIds) return;
        _ids[_idCount++] = eventName;
    }
    ++_counts[i];
    // A retry counts as a new run, just like a first start.
    if (eventName == game::Events::Game::Start || eventName == game::Events::Game::Retry) ++_runs;
    // The payload's type is checked before it is read, and the reason's range before it is used as
    // an index.
    if (eventName == game::Events::Game::Defeat && data.Is<game::Enums::DefeatReason>()) {
        int reason = static_cast<int>(data.Get<game::Enums::DefeatReason>());
        if (reason >= 0 && reason < static_cast<int>(_defeats.size()))
            ++_defeats[static_cast<std::size_t>(reason)];
    }
}

void RunStats::AddFrameMicros(float micros) {
    _frameMicros.Add(micros);
}

std::string RunStats::SummaryJson(std::uint64_t seed, long long allocationsNow,
                                  long long audioUnderruns) const {
    // May be null when no world exists; the state is then written as Loading and the distance as
    // 0.
    const game::WorldManager* world = game::WorldManager::Instance;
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
        // Reasons that never occurred are left out, so the comma depends on what was written and
        // not on the index: counts 0, 2, 1 give two entries with one comma between them.
        if (_defeats[r] == 0) continue;
        if (!first) j.Raw(",");
        first = false;
        j.Key(game::Enums::Name(static_cast<game::Enums::DefeatReason>(r))).Integer(_defeats[r]);
    }
    j.Raw("}");
    j.Raw(",").Key("events").Raw("{");
    for (std::size_t i = 0; i < _idCount; ++i) {
        if (i) j.Raw(",");
        // An id without a name still gets an entry, under Unknown.
        const char* name = game::Events::Name(_ids[i]);
        j.Key(name ? name : "Unknown").Integer(_counts[i]);
    }
    j.Raw("}");
    // Allocations made since the warm-up ended: 5000 then and 5120 now gives 120. A run too short
    // to finish warming up reports 0.
    j.Raw(",").Key("allocationsAfterWarmup").Integer(_warm ? allocationsNow - _warmAllocations : 0);
    j.Raw(",").Key("audioUnderruns").Integer(audioUnderruns);
    j.Raw(",");
    WriteSpread(j, "frameMicros", _frameMicros);
    j.Raw(",");
    WriteSpread(j, "renderMicros", _renderMicros);
    const long long frames = static_cast<long long>(engine::Time::FrameCount());
    // Average per frame; a session that ran no frames writes 0 instead of dividing by zero.
    j.Raw(",")
        .Key("triangles")
        .Number(frames > 0 ? static_cast<double>(_triangles) / static_cast<double>(frames) : 0.0);
    // The negative marker for no frame yet is written as 0.
    j.Raw(",").Key("firstFrameMillis").Number(_firstFrameMillis < 0.0 ? 0.0 : _firstFrameMillis);
    j.Raw("}");
    // The text is copied into the returned string, since the buffer ends with this function.
    return j.Text();
}
