// Cost of one physics step in a scene shaped like a run: one trigger, many pooled colliders, a
// flag chain and a cloak.
#include <benchmark/benchmark.h>

#include "app/AllocCounter.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Cloth.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SphereCollider.h"

namespace {

// Builds the scene once, runs it for 60 steps, then times FixedStep alone. The argument counts the
// hazards created, and the odd ones are switched off, so 200 leaves 100 active beside the raft and
// its chain.
void BM_PhysicsStep(benchmark::State& state) {
    const int colliders = static_cast<int>(state.range(0));
    engine::Scene scene;
    engine::GameObject& raft = scene.CreateObject("raft");
    raft.AddComponent<engine::SphereCollider>().IsTrigger = true;
    raft.AddComponentWith<engine::Cloth>([](engine::Cloth& c) {
        c.Columns = 6;
        c.Rows = 6;
    });
    engine::Rigidbody2D* previous = &raft.AddComponent<engine::Rigidbody2D>();
    // The raft's 2D body is kinematic because it anchors the chain: the first segment's joint
    // connects to it, and each later segment connects to the one before.
    previous->IsKinematic = true;
    for (int i = 0; i < 8; ++i) {
        engine::GameObject& segment = scene.CreateObject("segment");
        auto& body = segment.AddComponent<engine::Rigidbody2D>();
        segment.AddComponent<engine::DistanceJoint2D>().ConnectedBody = previous;
        previous = &body;
    }
    for (int i = 0; i < colliders; ++i) {
        engine::GameObject& o = scene.CreateObject("hazard");
        // Positions repeat after 40 hazards: i = 45 lands on x = -15, the same spot as i = 5, so
        // larger counts stack colliders instead of widening the row.
        o.transform().SetPosition({static_cast<float>(i % 40) - 20.0f, 0.0f, 0.0f});
        o.AddComponent<engine::BoxCollider>();
        o.AddComponent<engine::Rigidbody>().Velocity = {-5.0f, 0.0f, 0.0f};
        // Half of a pool waits inactive.
        if (i % 2) o.SetActive(false);
    }
    engine::PhysicsWorld& world = scene.System<engine::PhysicsWorld>();
    for (int i = 0; i < 60; ++i) world.FixedStep(1.0f / 60.0f);
    // Read after the 60 warm-up steps, so allocations made while the scene settles stay out of the
    // counter. The figure is a total over the run, not per step.
    long long before = AllocCounter::Count();
    for (auto _ : state) world.FixedStep(1.0f / 60.0f);
    state.counters["allocations"] = static_cast<double>(AllocCounter::Count() - before);
}
BENCHMARK(BM_PhysicsStep)->Arg(50)->Arg(200);

}  // namespace

BENCHMARK_MAIN();
