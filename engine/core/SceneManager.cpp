/*
 * Swaps the scene that the frame loop runs, either within one call (LoadScene) or over several
 * frames (LoadSceneAsync, advanced by EndFrame). Both ways end in Activate, which parks the
 * replaced scene in _retired until PollPlatform frees it. One asynchronous load can be under way
 * at a time.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
SceneManager* gCurrent = nullptr;
// What a built scene reports while it waits to be let in.
constexpr float kBuiltProgress = 0.9f;
}  // namespace

float AsyncOperation::Progress() const {
    // Half the weight built reads as 0.45; the jump from 0.9 to 1 comes only with activation.
    return _done ? 1.0f : _built * kBuiltProgress;
}

SceneManager::SceneManager(FrameLoop& loop) : _loop(loop) {
    gCurrent = this;
}

SceneManager::~SceneManager() {
    // A manager created later may have taken over gCurrent, and its entry must survive.
    if (gCurrent == this) gCurrent = nullptr;
    // The newest scene goes first, the way it was built on top of the others' state.
    _load.reset();
    _active.reset();
    _retired.reset();
}

SceneManager* SceneManager::Current() {
    return gCurrent;
}

void SceneManager::Register(int index, Plan plan) {
    _plans[index] = std::move(plan);
}

bool SceneManager::LoadScene(int index) {
    auto plan = _plans.find(index);
    if (plan == _plans.end()) return false;
    auto scene = std::make_unique<Scene>();
    // Blocks until each step reports 1, yielding so that worker threads can get on with what a
    // step waits for.
    for (WeightedStep& step : plan->second(*scene))
        while (step.Run() < 1.0f) std::this_thread::yield();
    Activate(index, std::move(scene));
    return true;
}

AsyncOperation* SceneManager::LoadSceneAsync(int index) {
    auto plan = _plans.find(index);
    if (plan == _plans.end() || _load) return nullptr;
    auto load = std::make_unique<Load>();
    load->index = index;
    load->scene = std::make_unique<Scene>();
    load->scene->SetShown(false);
    load->steps = plan->second(*load->scene);
    // Negative weights count as 0 here and in EndFrame, so the sum and the progress agree.
    for (const WeightedStep& step : load->steps) load->totalWeight += std::max(0.0f, step.Weight);
    // Frees the previous load, which ends the life of the operation pointer returned for it.
    _finished.reset();
    _load = std::move(load);
    return &_load->operation;
}

void SceneManager::PollPlatform() {
    _retired.reset();
}

void SceneManager::EndFrame() {
    if (!_load) return;
    Load& load = *_load;
    if (load.next < load.steps.size()) {
        const WeightedStep& step = load.steps[load.next];
        const float share = std::clamp(step.Run(), 0.0f, 1.0f);
        const float weight = std::max(0.0f, step.Weight);
        // With weights 1 and 3, the first step done and the second at 0.5, built is 1 + 0.5 * 3 =
        // 2.5 of 4, or 0.625.
        float built = load.doneWeight + share * weight;
        if (share >= 1.0f) {
            load.doneWeight += weight;
            built = load.doneWeight;
            ++load.next;
        }
        load.operation._built =
            load.totalWeight > 0.0f ? std::min(1.0f, built / load.totalWeight) : 1.0f;
    }
    if (load.next < load.steps.size()) return;
    load.operation._built = 1.0f;
    if (!load.operation.AllowSceneActivation) return;
    load.operation._done = true;
    std::unique_ptr<Scene> scene = std::move(load.scene);
    const int index = load.index;
    // Moving the Load keeps its address, so the caller's operation pointer stays good. _load is
    // empty before Activate, so the Activated callback can start another load; that frees this
    // one, which is why scene and index were taken out first.
    _finished = std::move(_load);
    Activate(index, std::move(scene));
}

void SceneManager::Activate(int index, std::unique_ptr<Scene> scene) {
    scene->SetShown(true);
    _loop.SetScene(*scene);
    // The frame that is ending still refers to the old scene: it goes at the start of the next.
    _retired = std::move(_active);
    _active = std::move(scene);
    if (Activated) Activated(index, *_active);
}

}  // namespace engine
