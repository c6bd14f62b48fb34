// Costs of the event bus, the routine scheduler and the scene's frame phases.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "app/AllocCounter.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "game/framework/ComponentManager.h"
#include "game/framework/EventManager.h"
#include "game/framework/Events.h"

namespace {

// Listens for one event and adds the payload's enum number to a sum, so each delivery also pays
// for reading the payload.
struct Counter : game::BaseComponent {
    long long received = 0;
    static constexpr std::array<int, 1> EventTypes = {game::Events::Game::Defeat};
    void SubscribeEvents() override { game::EventManager::Global()->Subscribe(this, EventTypes); }
    void OnEvent(int, const game::Payload& data) override {
        received += static_cast<int>(data.Get<game::Enums::DefeatReason>());
    }
};

void BM_FireToThirtySubscribers(benchmark::State& state) {
    engine::Time::Reset();
    engine::Scene scene;
    scene.CreateObject("Registry").AddComponent<game::ComponentManager>();
    // The bus is made global while it is being added and exists before the counters, because they
    // subscribe through EventManager::Global().
    auto& bus = scene.CreateObject("Events").AddComponentWith<game::EventManager>(
        [](auto& e) { e.IsGlobal = true; });
    for (int i = 0; i < 30; ++i) scene.CreateObject("s").AddComponent<Counter>();
    // One delivery before counting starts keeps allocations made only on first use out of the
    // result.
    bus.Fire(game::Events::Game::Defeat, game::Enums::DefeatReason::Drown);
    long long before = AllocCounter::Count();
    for (auto _ : state) bus.Fire(game::Events::Game::Defeat, game::Enums::DefeatReason::Drown);
    state.counters["allocations"] = static_cast<double>(AllocCounter::Count() - before);
    // One iteration is a single Fire that reaches 30 counters, so the reported rate is per
    // delivery, not per Fire.
    state.SetItemsProcessed(state.iterations() * 30);  // deliveries
}
BENCHMARK(BM_FireToThirtySubscribers);

struct Owner : engine::Component {};

// Loops forever on one kind of wait, chosen by the remainder: kind 6 gives 2 and waits for fixed
// steps. The thousand routines started below split into 250 of each kind.
engine::Routine Mixed(int kind) {
    for (;;) {
        switch (kind % 4) {
            case 0:
                co_await engine::Yield::NextFrame();
                break;
            case 1:
                co_await engine::Yield::WaitSeconds(0.05f);
                break;
            case 2:
                co_await engine::Yield::NextFixedStep();
                break;
            default:
                co_await engine::Yield::EndOfFrame();
                break;
        }
    }
}

void BM_ThousandRoutinesPerFrame(benchmark::State& state) {
    engine::Time::Reset();
    // The fixed step equals the frame time passed to RunFrame, so fixed-step work keeps pace with
    // the frames.
    engine::Time::SetFixedDeltaTime(1.0f / 60.0f);
    engine::Scene scene;
    engine::FrameLoop loop(scene);
    auto& owner = scene.CreateObject("owner").AddComponent<Owner>();
    for (int i = 0; i < 1000; ++i) owner.StartRoutine(Mixed(i));
    // An unmeasured first frame gets the routines going before allocations are counted.
    loop.RunFrame(1.0f / 60.0f);
    long long before = AllocCounter::Count();
    for (auto _ : state) loop.RunFrame(1.0f / 60.0f);
    state.counters["allocations"] = static_cast<double>(AllocCounter::Count() - before);
}
BENCHMARK(BM_ThousandRoutinesPerFrame);

// Overrides three frame phases with almost no work in each, so the time measured is mainly the
// cost of reaching the components.
struct Ticker : engine::Component {
    long long ticks = 0;
    void OnFixedStep() override { ++ticks; }
    void OnUpdate() override { ++ticks; }
    void OnLateUpdate() override { ++ticks; }
};

// A thousand ticking components on objects nested eight deep, as in a built scene: every phase
// asks each component whether it and its object are active.
void BM_ThousandComponentsDeepHierarchy(benchmark::State& state) {
    engine::Time::Reset();
    engine::Time::SetFixedDeltaTime(1.0f / 60.0f);
    engine::Scene scene;
    engine::FrameLoop loop(scene);
    std::vector<Ticker*> tickers;
    // 125 chains of 8 objects give the thousand tickers.
    for (int chain = 0; chain < 125; ++chain) {
        engine::GameObject* parent = &scene.CreateObject("root");
        for (int depth = 0; depth < 8; ++depth) {
            // The new child becomes the next parent, so tickers sit one to eight levels below a
            // root that carries none itself.
            parent = &parent->CreateChild("child");
            tickers.push_back(&parent->AddComponent<Ticker>());
        }
    }
    loop.RunFrame(1.0f / 60.0f);
    long long before = AllocCounter::Count();
    for (auto _ : state) loop.RunFrame(1.0f / 60.0f);
    state.counters["allocations"] = static_cast<double>(AllocCounter::Count() - before);
    // Uses one of the counts after the loop, so the compiler has to treat the ticking as needed.
    benchmark::DoNotOptimize(tickers.front()->ticks);
}
BENCHMARK(BM_ThousandComponentsDeepHierarchy);

}  // namespace

BENCHMARK_MAIN();
